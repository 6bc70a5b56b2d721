/*
 * Decodes a classic sound resource into interleaved signed 16-bit PCM. decodeSnd walks the
 * resource's format fields and command list with a bounds-checked big-endian Reader, and the first
 * sound or buffer command's second parameter gives the offset of a sampled sound header.
 * decodeHeader reads that header, chooses an Encoding from its kind, sample size and format code,
 * and checks the channel count and rate. It then hands the sample data to decodeLinear or
 * decodeIma4. Every failure comes back as an SndDecoding whose error text names the cause.
 */
#include "platform/sound/SndResource.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace tl {

namespace {

// Limits on what a header may claim; a larger channel count or rate is refused.
constexpr int kMaxChannels = 8;
constexpr int kMaxSampleRate = 384000;
constexpr qsizetype kStandardHeaderSize = 22;
constexpr qsizetype kLongHeaderSize = 64;  // extended and compressed headers
constexpr uint8_t kStandardHeader = 0x00;
constexpr uint8_t kExtendedHeader = 0xFF;
constexpr uint8_t kCompressedHeader = 0xFE;
// Command numbers whose second parameter is taken as the sampled sound header's offset.
constexpr int kSoundCmd = 80;
constexpr int kBufferCmd = 81;

// Big-endian reads that stop at the end of the data and remember it.
class Reader {
 public:
  // Holds a reference to data, so the array must outlive the Reader; a negative start, or one past
  // the end, fails the first read.
  Reader(const QByteArray& data, qsizetype at) : data_(data), at_(at) {}
  bool failed() const { return failed_; }
  qsizetype position() const { return at_; }
  // Once a read fails, every later read returns 0 and failed() stays true, so a run of fields can
  // be read and checked once.
  uint8_t u8() { return uint8_t(take(1)); }
  uint16_t u16() { return uint16_t(take(2)); }
  uint32_t u32() { return uint32_t(take(4)); }
  void skip(qsizetype n) {
    if (!room(n)) return;
    at_ += n;
  }

 private:
  bool room(qsizetype n) {
    // Written as n > size - at so that a large n cannot overflow a sum.
    if (failed_ || at_ < 0 || n > data_.size() - at_) failed_ = true;
    return !failed_;
  }
  uint64_t take(int n) {
    if (!room(n)) return 0;
    uint64_t v = 0;
    // Bytes are combined most significant first: the four bytes 00 01 00 00 give 65536.
    for (int i = 0; i < n; ++i) v = (v << 8) | uint8_t(data_[at_ + i]);
    at_ += n;
    return v;
  }
  const QByteArray& data_;
  qsizetype at_;
  bool failed_ = false;
};

// The sample layouts handled; each one except Ima4 turns one stored sample into one output sample.
enum class Encoding { Offset8, Signed8, Big16, Little16, Big24, Big32, Float32, Float64, MuLaw, ALaw, Ima4 };

// Stored bytes of one sample, used to step through linear data; 0 for Ima4.
int bytesPerSample(Encoding e) {
  switch (e) {
    case Encoding::Offset8:
    case Encoding::Signed8:
    case Encoding::MuLaw:
    case Encoding::ALaw:
      return 1;
    case Encoding::Big16:
    case Encoding::Little16:
      return 2;
    case Encoding::Big24:
      return 3;
    case Encoding::Big32:
    case Encoding::Float32:
      return 4;
    case Encoding::Float64:
      return 8;
    case Encoding::Ima4:
      return 0;  // packets, not samples
  }
  return 0;
}

// Uncompressed data known only by its sample size.
bool encodingForSize(int bits, Encoding* e) {
  // 8-bit data is taken as offset binary, and wider sizes as big-endian signed integers.
  switch (bits) {
    case 8: *e = Encoding::Offset8; return true;
    case 16: *e = Encoding::Big16; return true;
    case 24: *e = Encoding::Big24; return true;
    case 32: *e = Encoding::Big32; return true;
    default: return false;
  }
}

// Maps a compressed header's four-character format code to an Encoding; for twos and sowt the
// sample size picks 8 or 16 bits. On false, *e is left unwritten.
bool encodingForFormat(uint32_t format, int bits, Encoding* e) {
  auto code = [](const char* s) {
    // Packs the characters big-endian, as Reader::u32 reads the format field, so the two compare
    // directly.
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
  };
  if (format == code("raw ")) *e = Encoding::Offset8;
  else if (format == code("twos")) *e = bits == 8 ? Encoding::Signed8 : Encoding::Big16;
  else if (format == code("sowt")) *e = bits == 8 ? Encoding::Signed8 : Encoding::Little16;
  else if (format == code("in24")) *e = Encoding::Big24;
  else if (format == code("in32")) *e = Encoding::Big32;
  else if (format == code("fl32")) *e = Encoding::Float32;
  else if (format == code("fl64")) *e = Encoding::Float64;
  else if (format == code("ulaw")) *e = Encoding::MuLaw;
  else if (format == code("alaw")) *e = Encoding::ALaw;
  else if (format == code("ima4")) *e = Encoding::Ima4;
  else if (format == code("NONE") || format == 0) return encodingForSize(bits, e);
  else return false;
  return true;
}

// Expands one μ-law byte: the byte is inverted, its low four bits are the mantissa, bits 4 to 6
// the shift and bit 7 the sign.
int16_t fromMuLaw(uint8_t u) {
  u = uint8_t(~u);
  int t = ((u & 0x0F) << 3) + 0x84;
  t <<= (u & 0x70) >> 4;
  return int16_t((u & 0x80) ? 0x84 - t : t - 0x84);
}

// Expands one A-law byte: after the XOR, bits 4 to 6 pick the segment, which sets the offset and
// shift of the four-bit mantissa; bit 7 set gives a positive sample.
int16_t fromALaw(uint8_t a) {
  a ^= 0x55;
  int t = (a & 0x0F) << 4;
  const int segment = (a & 0x70) >> 4;
  if (segment == 0) t += 8;
  else if (segment == 1) t += 0x108;
  else t = (t + 0x108) << (segment - 1);
  return int16_t((a & 0x80) ? t : -t);
}

int16_t fromFloat(double v) {
  if (std::isnan(v)) return 0;
  return int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

int16_t sampleAt(const uchar* p, Encoding e) {
  switch (e) {
    // Offset binary has silence at 128: byte 0 gives -32768 and byte 255 gives 32512.
    case Encoding::Offset8: return int16_t((int(p[0]) - 128) * 256);
    case Encoding::Signed8: return int16_t(int8_t(p[0]) * 256);
    case Encoding::Big16:
    case Encoding::Big24:
    // Wider integers keep only their two most significant bytes: 24-bit 12 34 56 gives 0x1234.
    case Encoding::Big32: return int16_t(p[0] << 8 | p[1]);
    case Encoding::Little16: return int16_t(p[1] << 8 | p[0]);
    case Encoding::Float32: {
      const uint32_t bits = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
      return fromFloat(std::bit_cast<float>(bits));
    }
    case Encoding::Float64: {
      uint64_t bits = 0;
      for (int i = 0; i < 8; ++i) bits = bits << 8 | p[i];
      return fromFloat(std::bit_cast<double>(bits));
    }
    case Encoding::MuLaw: return fromMuLaw(p[0]);
    case Encoding::ALaw: return fromALaw(p[0]);
    case Encoding::Ima4: return 0;
  }
  return 0;
}

// Index counts 16-bit samples, not bytes; the value is stored in the machine's byte order.
void put(QByteArray& out, qsizetype index, int16_t v) { std::memcpy(out.data() + 2 * index, &v, 2); }

QByteArray decodeLinear(const QByteArray& res, qsizetype at, qsizetype frames, int channels, Encoding e) {
  const int width = bytesPerSample(e);
  // Only whole frames after at are decoded: with 2 channels of 16-bit data and 10 bytes left,
  // available is 2 and the last 2 bytes are dropped. Needs at within the data and an encoding of
  // nonzero width.
  const qsizetype available = (res.size() - at) / (qsizetype(width) * channels);
  frames = std::min(frames, available);
  QByteArray out(frames * channels * 2, Qt::Uninitialized);
  const auto* p = reinterpret_cast<const uchar*>(res.constData()) + at;
  for (qsizetype i = 0; i < frames * channels; ++i, p += width) put(out, i, sampleAt(p, e));
  return out;
}

// Apple's IMA 4:1: per channel, packets of 34 bytes (a 2-byte header with the predictor's high
// bits and the step index, then 64 four-bit codes, low nibble first); channels interleave by packet.
constexpr qsizetype kImaPacketBytes = 34;
constexpr int kImaPacketFrames = 64;

QByteArray decodeIma4(const QByteArray& res, qsizetype at, qsizetype packets, int channels) {
  static const int kSteps[89] = {
      7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
      31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
      130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
      544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
      2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
      9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
  static const int kIndexSteps[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
  // A claimed packet count beyond the data is cut to the whole groups present, one 34-byte packet
  // per channel in each group.
  packets = std::min(packets, (res.size() - at) / (kImaPacketBytes * channels));
  QByteArray out(packets * kImaPacketFrames * channels * 2, Qt::Uninitialized);
  const auto* base = reinterpret_cast<const uchar*>(res.constData()) + at;
  for (qsizetype packet = 0; packet < packets; ++packet) {
    for (int c = 0; c < channels; ++c) {
      // For 2 channels, packet 1 of channel 0 starts at byte (1 * 2 + 0) * 34 = 68.
      const uchar* p = base + (packet * channels + c) * kImaPacketBytes;
      const int header = p[0] << 8 | p[1];
      // The header's top nine bits, read as signed, seed the predictor; its low seven bits are the
      // step index, capped at 88 to stay inside kSteps.
      int predictor = int16_t(header & 0xFF80);
      int index = std::min(header & 0x7F, 88);
      for (int i = 0; i < kImaPacketFrames; ++i) {
        // Even frames take the low nibble and odd frames the high one, so the first code byte
        // holds frames 0 and 1.
        const int code = (i & 1) ? p[2 + i / 2] >> 4 : p[2 + i / 2] & 0x0F;
        const int step = kSteps[index];
        // The three low bits of the code add fractions of the step to the difference; bit 3 makes
        // it negative.
        int diff = step >> 3;
        if (code & 1) diff += step >> 2;
        if (code & 2) diff += step >> 1;
        if (code & 4) diff += step;
        predictor = std::clamp((code & 8) ? predictor - diff : predictor + diff, -32768, 32767);
        index = std::clamp(index + kIndexSteps[code], 0, 88);
        // Frame packet * 64 + i of channel c, interleaved with the other channels.
        put(out, (packet * kImaPacketFrames + i) * channels + c, int16_t(predictor));
      }
    }
  }
  return out;
}

// A non-empty error is what makes ok() false; the PCM stays empty.
SndDecoding failure(const char* why) {
  SndDecoding d;
  d.error = QString::fromLatin1(why);
  return d;
}

// Reads the fields common to all header kinds, then the kind's own; any Reader failure reports a
// cut-short header.
SndDecoding decodeHeader(const QByteArray& res, qsizetype offset) {
  Reader r(res, offset);
  r.u32();  // sample pointer: the data follows the header in a resource
  // The frame count in a standard header, the channel count in the other two kinds.
  const uint32_t lengthOrChannels = r.u32();
  // Fixed point with 16 fraction bits, divided by 65536 below.
  const uint32_t rate = r.u32();
  r.u32();  // loop start
  r.u32();  // loop end
  const uint8_t encode = r.u8();
  r.u8();  // base frequency
  if (r.failed()) return failure("the sound header is cut short");

  qsizetype frames = 0;
  int channels = 1;
  Encoding encoding = Encoding::Offset8;
  // A standard header is 22 bytes, so its samples follow the reads above; the other kinds move
  // dataAt to 64 bytes in.
  qsizetype dataAt = offset + kStandardHeaderSize;
  if (encode == kStandardHeader) {
    frames = lengthOrChannels;
  } else if (encode == kExtendedHeader || encode == kCompressedHeader) {
    if (lengthOrChannels < 1 || lengthOrChannels > kMaxChannels) return failure("unsupported channel count");
    channels = int(lengthOrChannels);
    frames = r.u32();
    r.skip(10);  // the rate as an 80-bit float
    r.u32();     // marker chunk
    if (encode == kExtendedHeader) {
      r.skip(8);  // instrument chunks, AES recording
      const int bits = r.u16();
      if (r.failed()) return failure("the sound header is cut short");
      if (!encodingForSize(bits, &encoding)) return failure("unsupported sample size");
    } else {
      const uint32_t format = r.u32();
      r.skip(12);  // future use, state variables, left-over samples
      const int16_t compression = int16_t(r.u16());
      r.u16();  // packet size
      r.u16();  // synthesizer
      const int bits = r.u16();
      if (r.failed()) return failure("the sound header is cut short");
      // When the format code is not known, a compression field of 0 still lets the sample size
      // decide.
      const bool known = encodingForFormat(format, bits, &encoding) ||
                         (compression == 0 && encodingForSize(bits, &encoding));
      if (!known) return failure("unsupported compression");
    }
    dataAt = offset + kLongHeaderSize;
    // The extended kind's reads end before the 64th byte, so the full header size is checked here
    // before any samples are read from it.
    if (dataAt > res.size()) return failure("the sound header is cut short");
  } else {
    return failure("unknown sound header");
  }

  // Fractional rates round to the nearest whole number: 0xAC440000 gives 44100.
  const long hz = std::lround(rate / 65536.0);
  if (hz < 1 || hz > kMaxSampleRate) return failure("unsupported sample rate");
  SndDecoding d;
  d.pcm.sampleRate = int(hz);
  d.pcm.channels = channels;
  // For ima4 the header's frame count is passed on as the number of packets.
  d.pcm.samples = encoding == Encoding::Ima4 ? decodeIma4(res, dataAt, frames, channels)
                                             : decodeLinear(res, dataAt, frames, channels, encoding);
  // Also reached when the header claims 0 frames or the data holds no whole frame.
  if (d.pcm.samples.isEmpty()) return failure("the sound holds no samples");
  return d;
}

}  // namespace

// Format 1 puts 6-byte data format entries before the commands, and format 2 a reference count;
// the 8-byte commands are then scanned in order.
SndDecoding decodeSnd(const QByteArray& resource) {
  Reader r(resource, 0);
  const uint16_t format = r.u16();
  if (format == 1) {
    const uint16_t dataFormats = r.u16();
    r.skip(qsizetype(dataFormats) * 6);  // data format ID and init options of each
  } else if (format == 2) {
    r.u16();  // reference count
  } else {
    // A resource too short for the format number is reported apart from an unknown format number.
    return failure(r.failed() ? "the sound is empty" : "unknown sound resource format");
  }
  const uint16_t commands = r.u16();
  for (int i = 0; i < commands && !r.failed(); ++i) {
    // The high bit is masked off so that a command carrying the offset flag still matches.
    const int command = r.u16() & 0x7FFF;  // the high bit marks an offset parameter
    r.u16();
    const uint32_t param2 = r.u32();
    if (r.failed()) break;
    // Only the first such command is decoded; if it fails, that failure is returned and later
    // commands are not tried.
    if (command == kSoundCmd || command == kBufferCmd) return decodeHeader(resource, qsizetype(param2));
  }
  if (r.failed()) return failure("the sound resource is cut short");
  return failure("the sound resource holds no sampled sound");
}

}  // namespace tl
