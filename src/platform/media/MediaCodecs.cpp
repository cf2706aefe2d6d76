#include "platform/media/MediaCodecs.h"

extern "C" {
#include <libavutil/opt.h>
}

#include <QByteArray>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <mutex>

namespace axp::media {

void FreeFormatOutput::operator()(AVFormatContext* c) const
{
    if (c->pb && !(c->oformat->flags & AVFMT_NOFILE))
        avio_closep(&c->pb);
    avformat_free_context(c);
}

namespace {
Q_LOGGING_CATEGORY(lcMedia, "ax.platform.media")

// The library's warnings and errors go to the debug log (from whichever thread they come).
void logLine(void* context, int level, const char* format, va_list args)
{
    if (level > AV_LOG_WARNING)
        return;
    char line[1024];
    int prefix = 1;
    av_log_format_line2(context, level, format, args, line, sizeof line, &prefix);
    qCDebug(lcMedia, "%s", QByteArray(line).trimmed().constData());
}
} // namespace

void initLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_WARNING);
        av_log_set_callback(logLine);
    });
}

QString errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

const AVCodec* videoEncoder()
{
    if (const AVCodec* h264 = avcodec_find_encoder_by_name("libx264"))
        return h264;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

void setMediumQuality(AVCodecContext* encoder)
{
    if (encoder->codec_id == AV_CODEC_ID_H264) {
        av_opt_set(encoder->priv_data, "preset", "medium", 0);
        av_opt_set(encoder->priv_data, "crf", "23", 0);
    } else {
        encoder->flags |= AV_CODEC_FLAG_QSCALE;
        encoder->global_quality = FF_QP2LAMBDA * 5;
    }
}

const AVCodec* audioEncoder() { return avcodec_find_encoder(AV_CODEC_ID_AAC); }

int supportedSampleRate(const AVCodec* encoder, int wanted)
{
    if (!encoder->supported_samplerates)
        return wanted;
    int best = encoder->supported_samplerates[0];
    for (const int* r = encoder->supported_samplerates; *r; ++r) {
        if (*r == wanted)
            return wanted;
        if (std::abs(*r - wanted) < std::abs(best - wanted))
            best = *r;
    }
    return best;
}

int drainEncoder(AVCodecContext* encoder, AVFormatContext* out, AVStream* stream, AVPacket* packet)
{
    for (;;) {
        int r = avcodec_receive_packet(encoder, packet);
        if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
            return 0;
        if (r < 0)
            return r;
        // A picture lasts one frame time, the last one too (the encoders leave it unsaid).
        if (packet->duration <= 0 && encoder->codec_type == AVMEDIA_TYPE_VIDEO && encoder->framerate.num > 0)
            packet->duration = std::max<int64_t>(1, av_rescale_q(1, av_inv_q(encoder->framerate), encoder->time_base));
        av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        r = av_interleaved_write_frame(out, packet); // takes the packet's data
        if (r < 0)
            return r;
    }
}

} // namespace axp::media
