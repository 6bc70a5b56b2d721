// Decoding "snd " resources into PCM, opening a sound clipping as a sound, and playing without an
// audio output.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

#include "capture/Clippings.h"
#include "platform/sound/Sound.h"

namespace {

QByteArray hex(const char* digits) { return QByteArray::fromHex(digits); }

QByteArray be32(uint32_t v) {
  const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  return QByteArray(bytes, 4);
}
QByteArray be16(uint16_t v) {
  const char bytes[] = {char(v >> 8), char(v)};
  return QByteArray(bytes, 2);
}

// A format 1 resource with one sampled-synth data format and a buffer command naming the header
// that follows it (at offset 20).
QByteArray format1(const QByteArray& header) { return hex("0001 0001 0005 00000080 0001 8051 0000 00000014") + header; }
// A format 2 resource with a sound command naming the header at offset 14.
QByteArray format2(const QByteArray& header) { return hex("0002 0000 0001 8050 0000 0000000E") + header; }

QByteArray standardHeader(uint32_t length, uint32_t rateFixed, const QByteArray& data) {
  return be32(0) + be32(length) + be32(rateFixed) + be32(0) + be32(0) + hex("00 3C") + data;
}

QByteArray extendedHeader(uint32_t channels, uint32_t rateFixed, uint32_t frames, uint16_t bits, const QByteArray& data) {
  return be32(0) + be32(channels) + be32(rateFixed) + be32(0) + be32(0) + hex("FF 3C") + be32(frames) +
         QByteArray(10, '\0') + be32(0) + be32(0) + be32(0) + be16(bits) + be16(0) + be32(0) + be32(0) + be32(0) + data;
}

QByteArray compressedHeader(uint32_t channels, uint32_t rateFixed, uint32_t frames, const char* format,
                            int16_t compression, uint16_t bits, const QByteArray& data) {
  return be32(0) + be32(channels) + be32(rateFixed) + be32(0) + be32(0) + hex("FE 3C") + be32(frames) +
         QByteArray(10, '\0') + be32(0) + QByteArray(format, 4) + be32(0) + be32(0) + be32(0) +
         be16(uint16_t(compression)) + be16(0) + be16(0) + be16(bits) + data;
}

std::vector<int16_t> samples(const tl::SoundPcm& pcm) {
  std::vector<int16_t> out(pcm.samples.size() / 2);
  std::memcpy(out.data(), pcm.samples.constData(), out.size() * 2);
  return out;
}

constexpr uint32_t k22kHz = 0x56EE8BA3;  // 22254.545 Hz
constexpr uint32_t k44kHz = 0xAC440000;
constexpr uint32_t k8kHz = 0x1F400000;

struct Decoded {
  int rate;
  int channels;
  std::vector<int16_t> samples;
};

Decoded decode(const QByteArray& resource) {
  const tl::SndDecoding d = tl::decodeSnd(resource);
  EXPECT_TRUE(d.ok()) << d.error.toStdString();
  return {d.pcm.sampleRate, d.pcm.channels, samples(d.pcm)};
}

}  // namespace

TEST(SndDecoder, StandardHeaderOfEightBitOffsetBinary) {
  const QByteArray header = standardHeader(4, k22kHz, hex("80 FF 00 C0"));
  for (const QByteArray& resource : {format1(header), format2(header)}) {
    const Decoded d = decode(resource);
    EXPECT_EQ(d.rate, 22255);
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.samples, (std::vector<int16_t>{0, 32512, -32768, 16384}));
  }
}

TEST(SndDecoder, CommandsAndDataFormatsBeforeTheHeader) {
  // No data format, a null command first, the sound command without its offset flag.
  const QByteArray resource = hex("0001 0000 0002 0000 0000 00000000 0050 0000 00000016") +
                              standardHeader(2, k8kHz, hex("7F 81"));
  const Decoded d = decode(resource);
  EXPECT_EQ(d.rate, 8000);
  EXPECT_EQ(d.samples, (std::vector<int16_t>{-256, 256}));
}

TEST(SndDecoder, ExtendedHeaders) {
  Decoded d = decode(format1(extendedHeader(2, k44kHz, 2, 16, hex("0001 FFFF 7FFF 8000"))));
  EXPECT_EQ(d.rate, 44100);
  EXPECT_EQ(d.channels, 2);
  EXPECT_EQ(d.samples, (std::vector<int16_t>{1, -1, 32767, -32768}));

  d = decode(format2(extendedHeader(1, k8kHz, 3, 8, hex("00 80 FF"))));
  EXPECT_EQ(d.samples, (std::vector<int16_t>{-32768, 0, 32512}));
}

TEST(SndDecoder, CompressedHeadersWithSimpleFormats) {
  const struct {
    const char* format;
    int16_t compression;
    uint16_t bits;
    const char* data;
    std::vector<int16_t> expected;
  } cases[] = {
      {"twos", -1, 16, "0100 FF00", {256, -256}},
      {"twos", -1, 8, "01 FF", {256, -256}},
      {"sowt", -1, 16, "0001 00FF", {256, -256}},
      {"raw ", -1, 8, "80 81", {0, 256}},
      {"NONE", 0, 16, "1234 8000", {0x1234, -32768}},
      {"\0\0\0\0", 0, 8, "FF 00", {32512, -32768}},
      {"in24", -1, 24, "123456 FFFFFF", {0x1234, -1}},
      {"in32", -1, 32, "12345678 80000000", {0x1234, -32768}},
      {"fl32", -1, 32, "3F000000 BF800000", {16384, -32767}},  // 0.5, -1.0
      {"fl64", -1, 64, "3FF0000000000000 4000000000000000", {32767, 32767}},  // 1.0, 2.0 clipped
      {"ulaw", -1, 16, "00 80 FF 7F", {-32124, 32124, 0, 0}},
      {"alaw", -1, 16, "D5 55 AA", {8, -8, 32256}},
  };
  for (const auto& c : cases) {
    const QByteArray data = QByteArray::fromHex(c.data);
    const Decoded d = decode(format1(compressedHeader(1, k8kHz, uint32_t(c.expected.size()), c.format, c.compression, c.bits, data)));
    EXPECT_EQ(d.samples, c.expected) << c.format << " " << c.bits;
  }
}

TEST(SndDecoder, Ima4Packets) {
  // Channel 0: predictor 0, step index 0, codes 7 7 7 ... ; channel 1: predictor 0x1200, index 52, codes 0.
  const QByteArray left = hex("0000") + QByteArray(32, '\x77');
  const QByteArray right = hex("1234") + QByteArray(32, '\0');
  const Decoded d = decode(format1(compressedHeader(2, k22kHz, 1, "ima4", -1, 16, left + right)));
  ASSERT_EQ(d.samples.size(), 128u);
  EXPECT_EQ(d.channels, 2);
  const std::vector<int16_t> start(d.samples.begin(), d.samples.begin() + 6);
  EXPECT_EQ(start, (std::vector<int16_t>{11, 4740, 41, 4860, 104, 4969}));
}

TEST(SndDecoder, LengthsBeyondTheDataGiveTheWholeFramesThatAreThere) {
  EXPECT_EQ(decode(format1(standardHeader(1000, k8kHz, hex("80 80 80")))).samples.size(), 3u);
  // Three bytes of a 16-bit stereo sound: no whole frame beyond the first... none at all here.
  EXPECT_EQ(decode(format1(extendedHeader(2, k8kHz, 50, 16, hex("0001 0002 0003")))).samples.size(), 2u);
  // A shorter length than the data: only that many.
  EXPECT_EQ(decode(format1(standardHeader(2, k8kHz, hex("80 80 80 80")))).samples.size(), 2u);
}

TEST(SndDecoder, BadResourcesAreRefused) {
  const QByteArray unknownHeader = be32(0) + be32(1) + be32(k8kHz) + be32(0) + be32(0) + hex("05 3C 80");
  const QByteArray cases[] = {
      QByteArray(),
      hex("00"),
      hex("0003 0000 0000"),                                   // unknown format
      hex("0001 0001 0005"),                                   // cut inside the data formats
      hex("0002 0000 0001 0051 0000"),                         // cut inside a command
      hex("0002 0000 0001 002B 0000 0000000E"),                // no sound or buffer command
      hex("0002 0000 0001 8051 0000 7FFFFFF0"),                // header offset past the end
      hex("0002 0000 0001 8051 0000 FFFFFFFF"),
      format2(standardHeader(4, k8kHz, hex("80")).left(21)),  // header cut short
      format2(standardHeader(4, 0, hex("80 80"))),             // no sample rate
      format2(standardHeader(0, k8kHz, hex("80 80"))),         // no samples
      format2(unknownHeader),
      format2(extendedHeader(0, k8kHz, 1, 16, hex("0000"))),   // no channels
      format2(extendedHeader(9, k8kHz, 1, 8, hex("00000000000000000000"))),
      format2(extendedHeader(1, k8kHz, 1, 12, hex("0000"))),   // odd sample size
      format2(compressedHeader(1, k8kHz, 1, "MAC3", 3, 8, hex("000000"))),
      format2(compressedHeader(1, k8kHz, 1, "ima4", -1, 16, hex("0000"))),  // less than a packet
      format2(extendedHeader(1, k8kHz, 1, 16, QByteArray())).left(40),
  };
  for (const QByteArray& resource : cases) {
    const tl::SndDecoding d = tl::decodeSnd(resource);
    EXPECT_FALSE(d.ok()) << resource.toHex().toStdString();
    EXPECT_TRUE(d.pcm.samples.isEmpty());
  }
}

TEST(SoundFile, OpensTheSoundOfAClippingAndPlaysQuietlyWithoutAnOutput) {
  // No sound server can answer at this address.
  qputenv("PULSE_SERVER", "unix:/nonexistent/tamberlocke-test");
  QTemporaryDir tmp;
  const tl::FolderItem file(tmp.filePath("temp sound"));
  Clippings::write(file, "soundclipping", Clippings::soundClipping(format1(standardHeader(4, k22kHz, hex("80 FF 00 C0")))));
  const tl::Sound sound = tl::OpenAsSound(file);
  ASSERT_FALSE(sound.isNull());
  EXPECT_EQ(sound.pcm()->frameCount(), 4);
  EXPECT_TRUE(file.Delete());  // the samples are already read

  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(sound.Play());
  EXPECT_LT(timer.elapsed(), 5000);
  EXPECT_FALSE(tl::Sound().Play());

  // No fork, or a fork without a playable sound: a null sound.
  EXPECT_TRUE(tl::OpenAsSound(file).isNull());
  Clippings::write(file, "soundclipping", Clippings::soundClipping(QByteArray()));
  EXPECT_TRUE(tl::OpenAsSound(file).isNull());
}
