/*
 * Plays decoded PCM through the default output and opens sounds from resource forks. Play wraps
 * the samples in a QBuffer read by a QAudioSink inside a Playback parented to the application; at
 * the end of the data the sink is stopped and the object deletes itself, so Play never waits.
 */
#include "platform/sound/Sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>

#include "platform/files/IOError.h"
#include "platform/files/ResourceFork.h"

namespace tl {

namespace {

// One running playback; it deletes itself when the sound has been played or the output failed.
class Playback : public QObject {
 public:
  // The application parent keeps the object alive after Play returns; data_ keeps the samples for
  // as long as the buffer reads them.
  Playback(const SoundPcm& pcm, const QAudioDevice& device, const QAudioFormat& format)
      : QObject(QCoreApplication::instance()), data_(pcm.samples), sink_(device, format, this) {
    buffer_.setData(data_);
    connect(&sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      // Idle means the buffer ran out; stopping then moves to StoppedState, which schedules the
      // deletion.
      if (state == QAudio::IdleState) sink_.stop();
      if (state == QAudio::StoppedState) deleteLater();
    });
  }

  bool start() {
    buffer_.open(QIODevice::ReadOnly);
    sink_.start(&buffer_);
    // A sink that fails or stops at once makes this false, and Play deletes the object directly.
    return sink_.error() == QAudio::NoError && sink_.state() != QAudio::StoppedState;
  }

 private:
  QByteArray data_;
  QBuffer buffer_;
  // Declared after buffer_, so the sink is destroyed before the buffer it reads.
  QAudioSink sink_;
};

}  // namespace

Sound::Sound(SoundPcm pcm) : pcm_(std::make_shared<const SoundPcm>(std::move(pcm))) {}

bool Sound::Play() const {
  if (!pcm_ || pcm_->samples.isEmpty() || !QCoreApplication::instance()) return false;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(pcm_->sampleRate);
  format.setChannelCount(pcm_->channels);
  format.setSampleFormat(QAudioFormat::Int16);
  auto* playback = new Playback(*pcm_, device, format);
  if (playback->start()) return true;
  delete playback;
  return false;
}

Sound OpenAsSound(const FolderItem& file) {
  // An IOError from opening or reading the fork gives a null sound.
  try {
    const std::unique_ptr<ResourceFork> fork = file.OpenResourceFork();
    // Only the first snd resource is tried; if it does not decode, later ones are not looked at.
    for (int i = 0; i < fork->Count(); ++i) {
      if (fork->At(i).type != QLatin1String("snd ")) continue;
      SndDecoding decoded = decodeSnd(fork->At(i).data);
      return decoded.ok() ? Sound(std::move(decoded.pcm)) : Sound();
    }
  } catch (const IOError&) {
  }
  return Sound();
}

}  // namespace tl
