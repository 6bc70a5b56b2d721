// One captured clipboard flavour: its four-character type and its bytes.
#pragma once
#include <QByteArray>
#include <QString>

struct clipdata {
  QString name;
  QByteArray data;
};
