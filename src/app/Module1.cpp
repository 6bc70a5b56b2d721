/*
 * Defines the shared settings and run-time flags, each zero, false or empty until the settings are
 * loaded.
 */
#include "app/Module1.h"

namespace Module1 {

int32_t hotkeyflag = 0;
QString hotkeytext;
int32_t GlobalTextFlag = 0;
int32_t saveclips = 0;
int32_t onlyfrontflag = 0;
int32_t toggleflag = 0;
int32_t cliplimit = 0;

bool quitflag = false;
bool changeflag = false;
uint32_t restoredHandle = 0;
QString oldwindowtitle;

}  // namespace Module1
