// A sound opened from a file and played through the default audio output. Playing starts and
// returns at once; the playback then goes on by itself until its end. Without an audio output (no
// sound server, a test display) playing does nothing and reports nothing.
#pragma once
#include <memory>

#include "platform/files/FolderItem.h"
#include "platform/sound/SndResource.h"

namespace tl {

class Sound {
 public:
  Sound() = default;
  explicit Sound(SoundPcm pcm);

  bool isNull() const { return !pcm_; }
  const SoundPcm* pcm() const { return pcm_.get(); }
  // True when an audio output took the sound; a null sound plays nothing.
  bool Play() const;

 private:
  std::shared_ptr<const SoundPcm> pcm_;
};

// The file's first "snd " resource, decoded; a null sound when the file has no resource fork, no
// sound resource, or one that cannot be decoded. The samples are read at once, so the file may be
// deleted while the sound plays.
Sound OpenAsSound(const FolderItem& file);

}  // namespace tl
