#pragma once
// Internal to the platform's media code (MediaExport, MovieWriter): owners of the codec
// library's objects, the encoders chosen, and error texts. Not for use elsewhere.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QString>
#include <memory>

namespace axp::media {

struct FreeFormatInput {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct FreeFormatOutput {
    void operator()(AVFormatContext* c) const;
};
struct FreeCodec {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FreeFrame {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct FreePacket {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FreeScaler {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct FreeResampler {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct FreeFifo {
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};
using InputPtr = std::unique_ptr<AVFormatContext, FreeFormatInput>;
using OutputPtr = std::unique_ptr<AVFormatContext, FreeFormatOutput>;
using CodecPtr = std::unique_ptr<AVCodecContext, FreeCodec>;
using FramePtr = std::unique_ptr<AVFrame, FreeFrame>;
using PacketPtr = std::unique_ptr<AVPacket, FreePacket>;
using ScalerPtr = std::unique_ptr<SwsContext, FreeScaler>;
using ResamplerPtr = std::unique_ptr<SwrContext, FreeResampler>;
using FifoPtr = std::unique_ptr<AVAudioFifo, FreeFifo>;

// Sends the library's warnings and errors to the debug log (its encoders' statistics nowhere).
void initLibrary();
// The text of a library error code.
QString errorText(int code);

// The video encoder for MPEG-4 files: H.264 where the library has it, else its own
// MPEG-4 Visual encoder. Medium quality: constant quality 23 (H.264) or scale 5.
const AVCodec* videoEncoder();
void setMediumQuality(AVCodecContext* encoder);
// The audio encoder (AAC) and the sample rate it takes nearest to `wanted`.
const AVCodec* audioEncoder();
int supportedSampleRate(const AVCodec* encoder, int wanted);

// Writes every packet `encoder` has ready to `stream` of `out`. Returns 0 or an error code.
int drainEncoder(AVCodecContext* encoder, AVFormatContext* out, AVStream* stream, AVPacket* packet);

} // namespace axp::media
