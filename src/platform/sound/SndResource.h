// Decoding a classic "snd " resource into 16-bit PCM.
//
// Formats 1 and 2 are read; the first sound or buffer command names the sampled sound header. The
// standard header (8-bit offset-binary mono) is read, and so are the extended header (8- or 16-bit,
// one or more channels) and the compressed header with the sample formats "raw ", "twos",
// "sowt", "in24", "in32", "fl32", "fl64", "ulaw", "alaw" and "ima4" (or uncompressed data known by
// its sample size). Loop points and the base frequency are ignored. A header that claims more
// frames than the resource holds gives the whole frames that are there.
#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace tl {

struct SoundPcm {
  int sampleRate = 0;  // frames per second, rounded to a whole number
  int channels = 0;
  QByteArray samples;  // signed 16-bit samples in the machine's byte order, channels interleaved
  qsizetype frameCount() const { return channels > 0 ? samples.size() / (2 * channels) : 0; }
};

struct SndDecoding {
  SoundPcm pcm;
  QString error;  // empty when the sound was decoded
  bool ok() const { return error.isEmpty(); }
};

SndDecoding decodeSnd(const QByteArray& resource);

}  // namespace tl
