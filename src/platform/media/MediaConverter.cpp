// The conversion of a camera's recording (platform/MediaExport.h) on FFmpeg's libraries,
// in the media module: loaded by the process with its first conversion.
#include "platform/MediaExport.h"
#include "platform/MediaModule.h"

#include "platform/media/MediaCodecs.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
}

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

namespace axp {

using namespace media;

namespace {

constexpr qint64 kMaxSourceBytes = qint64(2) << 30;
constexpr double kMaxSeconds = 3600;
constexpr int kMaxSide = 8192;
constexpr double kMaxFrameRate = 240;
constexpr int kMaxChannels = 8;

const QString kUnreadable = QStringLiteral("The recording could not be read");
const QString kNotConverted = QStringLiteral("The recording could not be converted");
const QString kNotWritten = QStringLiteral("The converted file could not be written");

int interrupted(void* flag) { return flag && static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; }

QByteArray fileUrl(const QString& path) { return "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath()); }

MediaTransform transformOf(const AVStream* st)
{
    size_t size = 0;
    const auto* m = reinterpret_cast<const int32_t*>(av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, &size));
    MediaTransform t;
    if (!m || size < 9 * sizeof(int32_t))
        return t;
    constexpr double one = 65536.0;
    t.a = m[0] / one;
    t.b = m[1] / one;
    t.c = m[3] / one;
    t.d = m[4] / one;
    t.tx = m[6] / one;
    t.ty = m[7] / one;
    return t;
}

bool withinSides(int w, int h) { return w >= 2 && h >= 2 && w <= kMaxSide && h <= kMaxSide; }

// Opens a QuickTime file and reads its tracks, within the bounds. `cancel` may be null.
bool openSource(const QString& path, const std::atomic<bool>* cancel, InputPtr& in, MediaAsset& asset, QString& reason)
{
    initLibrary();
    const QFileInfo info(path);
    if (!info.isFile()) {
        reason = QStringLiteral("no such file");
        return false;
    }
    if (info.size() > kMaxSourceBytes) {
        reason = QStringLiteral("larger than 2 GiB");
        return false;
    }
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) {
        reason = errorText(AVERROR(ENOMEM));
        return false;
    }
    raw->interrupt_callback.callback = interrupted;
    raw->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(cancel);
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // Only the QuickTime reader looks at the bytes, and it follows no reference to another file.
    int r = avformat_open_input(&raw, fileUrl(path).constData(), av_find_input_format("mov"), &options);
    av_dict_free(&options);
    if (r < 0) {
        reason = errorText(r); // avformat_open_input freed the context
        return false;
    }
    in.reset(raw);
    r = avformat_find_stream_info(in.get(), nullptr);
    if (r < 0) {
        reason = errorText(r);
        return false;
    }
    asset = MediaAsset();
    asset.path = path;
    if (in->duration > 0)
        asset.duration = double(in->duration) / AV_TIME_BASE;
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        const AVStream* st = in->streams[i];
        const AVCodecParameters* p = st->codecpar;
        if (asset.duration <= 0 && st->duration > 0)
            asset.duration = std::max(asset.duration, st->duration * av_q2d(st->time_base));
        MediaTrack t;
        t.trackId = int(i);
        if (p->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            if (!withinSides(p->width, p->height)) {
                reason = QStringLiteral("a picture of %1 x %2").arg(p->width).arg(p->height);
                return false;
            }
            t.type = MediaTrack::Type::Video;
            t.naturalSize = QSize(p->width, p->height);
            t.preferredTransform = transformOf(st);
            AVRational rate = st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0 ? st->avg_frame_rate : st->r_frame_rate;
            const double fps = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
            t.nominalFrameRate = fps > 0 && fps <= kMaxFrameRate ? fps : 0;
        } else if (p->codec_type == AVMEDIA_TYPE_AUDIO) {
            if (p->ch_layout.nb_channels < 1 || p->ch_layout.nb_channels > kMaxChannels || p->sample_rate < 1000 ||
                p->sample_rate > 192000) {
                reason = QStringLiteral("sound of %1 channels at %2 Hz").arg(p->ch_layout.nb_channels).arg(p->sample_rate);
                return false;
            }
            t.type = MediaTrack::Type::Audio;
            t.channels = p->ch_layout.nb_channels;
            t.sampleRate = p->sample_rate;
        } else {
            continue;
        }
        asset.tracks.append(t);
    }
    if (asset.duration > kMaxSeconds) {
        reason = QStringLiteral("longer than an hour");
        return false;
    }
    return true;
}

// A quarter or half turn, possibly mirrored: each of a, b, c, d is -1, 0 or 1, one of each
// row and column not zero.
struct Turn {
    int a = 1, b = 0, c = 0, d = 1;
};
std::optional<Turn> turnOf(const MediaTransform& t)
{
    const auto unit = [](double v, int& out) {
        const double r = std::round(v);
        if (std::abs(v - r) > 1e-3 || std::abs(r) > 1)
            return false;
        out = int(r);
        return true;
    };
    Turn turn;
    if (!unit(t.a, turn.a) || !unit(t.b, turn.b) || !unit(t.c, turn.c) || !unit(t.d, turn.d))
        return std::nullopt;
    const bool straight = turn.a && turn.d && !turn.b && !turn.c;
    const bool across = !turn.a && !turn.d && turn.b && turn.c;
    if (!straight && !across)
        return std::nullopt;
    return turn;
}

// Draws one plane of a picture turned into a plane of the render size (already cleared):
// the turned plane's top left at the top left, what falls outside cut off.
void turnPlane(const uint8_t* src, int srcStride, int sw, int sh, uint8_t* dst, int dstStride, int dw, int dh, const Turn& t)
{
    if (t.a == 1 && t.d == 1) {
        const int w = std::min(sw, dw), h = std::min(sh, dh);
        for (int y = 0; y < h; ++y)
            std::memcpy(dst + qint64(y) * dstStride, src + qint64(y) * srcStride, size_t(w));
        return;
    }
    const int ox = (t.a < 0 ? sw - 1 : 0) + (t.c < 0 ? sh - 1 : 0);
    const int oy = (t.b < 0 ? sw - 1 : 0) + (t.d < 0 ? sh - 1 : 0);
    for (int y = 0; y < sh; ++y) {
        const uint8_t* row = src + qint64(y) * srcStride;
        for (int x = 0; x < sw; ++x) {
            const int X = t.a * x + t.c * y + ox, Y = t.b * x + t.d * y + oy;
            if (X >= 0 && X < dw && Y >= 0 && Y < dh)
                dst[qint64(Y) * dstStride + X] = row[x];
        }
    }
}

// The conversion of one source, on the export's thread.
class Converter {
public:
    explicit Converter(const std::atomic<bool>& cancelled) : cancelled_(cancelled) {}

    VideoExportSession::Status status = VideoExportSession::Status::Failed;
    QString description, reason;

    void convert(const QString& source, const QString& output, bool network, const VideoExportSession::CompositionRule& rule)
    {
        if (!openSource(source, &cancelled_, in_, asset_, reason))
            return fail(kUnreadable, reason);
        for (unsigned i = 0; i < in_->nb_streams; ++i) {
            const AVStream* st = in_->streams[i];
            if (vIndex_ < 0 && st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
                vIndex_ = int(i);
            else if (aIndex_ < 0 && st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
                aIndex_ = int(i);
        }
        if (vIndex_ < 0)
            return fail(kUnreadable, QStringLiteral("no video track"));
        for (unsigned i = 0; i < in_->nb_streams; ++i)
            if (int(i) != vIndex_ && int(i) != aIndex_)
                in_->streams[i]->discard = AVDISCARD_ALL; // other tracks (time codes, metadata) are not read
        const MediaTrack& video = *std::find_if(asset_.tracks.cbegin(), asset_.tracks.cend(),
                                                 [&](const MediaTrack& t) { return t.trackId == vIndex_; });
        if (rule) {
            composition_ = rule(asset_);
        } else {
            composition_.renderSize = video.naturalSize;
            composition_.frameDurationValue = 1;
            composition_.frameDurationTimescale = video.nominalFrameRate > 0 ? qRound64(video.nominalFrameRate) : 30;
        }
        const std::optional<Turn> turn = turnOf(composition_.transform);
        const double frameSeconds = composition_.frameDurationTimescale > 0
                                        ? double(composition_.frameDurationValue) / double(composition_.frameDurationTimescale)
                                        : 0;
        if (!turn)
            return fail(kNotConverted, QStringLiteral("a transform that is no quarter or half turn"));
        if (!withinSides(composition_.renderSize.width(), composition_.renderSize.height()))
            return fail(kNotConverted, QStringLiteral("a render size of %1 x %2").arg(composition_.renderSize.width()).arg(composition_.renderSize.height()));
        if (!(frameSeconds >= 1 / kMaxFrameRate && frameSeconds <= 1))
            return fail(kNotConverted, QStringLiteral("a frame duration of %1 s").arg(frameSeconds));
        turn_ = *turn;
        if (!openDecoder(vIndex_, vdec_) || (aIndex_ >= 0 && !openDecoder(aIndex_, adec_)))
            return;
        if (!openOutput(output, network))
            return;
        if (!transcode())
            return;
        // The index moves to the front as the trailer is written (with the option set).
        int r = av_write_trailer(out_.get());
        if (r < 0)
            return fail(kNotWritten, errorText(r));
        r = avio_closep(&out_->pb);
        if (r < 0)
            return fail(kNotWritten, errorText(r));
        status = VideoExportSession::Status::Completed;
    }

private:
    void fail(const QString& what, const QString& why)
    {
        if (cancelled_) {
            status = VideoExportSession::Status::Cancelled;
            return;
        }
        status = VideoExportSession::Status::Failed;
        description = what;
        reason = why;
    }
    bool failed(int code, const QString& what)
    {
        fail(what, errorText(code));
        return false;
    }

    bool openDecoder(int index, CodecPtr& dec)
    {
        const AVStream* st = in_->streams[index];
        const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
        if (!codec) {
            fail(kUnreadable, QStringLiteral("no decoder for the codec %1").arg(QString::fromUtf8(avcodec_get_name(st->codecpar->codec_id))));
            return false;
        }
        dec.reset(avcodec_alloc_context3(codec));
        if (!dec)
            return failed(AVERROR(ENOMEM), kNotConverted);
        int r = avcodec_parameters_to_context(dec.get(), st->codecpar);
        if (r < 0)
            return failed(r, kUnreadable);
        dec->pkt_timebase = st->time_base;
        dec->thread_count = 2;
        r = avcodec_open2(dec.get(), codec, nullptr);
        if (r < 0)
            return failed(r, kUnreadable);
        return true;
    }

    bool openOutput(const QString& output, bool network)
    {
        AVFormatContext* raw = nullptr;
        int r = avformat_alloc_output_context2(&raw, nullptr, "mp4", fileUrl(output).constData());
        if (r < 0 || !raw)
            return failed(r < 0 ? r : AVERROR(ENOMEM), kNotWritten);
        out_.reset(raw);
        out_->interrupt_callback.callback = interrupted;
        out_->interrupt_callback.opaque = const_cast<std::atomic<bool>*>(&cancelled_);

        // Video: the render size (even, as the encoders need), one picture a frame duration.
        const AVCodec* vcodec = videoEncoder();
        if (!vcodec)
            return failed(AVERROR_ENCODER_NOT_FOUND, kNotConverted);
        venc_.reset(avcodec_alloc_context3(vcodec));
        if (!venc_)
            return failed(AVERROR(ENOMEM), kNotConverted);
        venc_->width = composition_.renderSize.width() & ~1;
        venc_->height = composition_.renderSize.height() & ~1;
        venc_->pix_fmt = AV_PIX_FMT_YUV420P;
        venc_->sample_aspect_ratio = AVRational{1, 1};
        av_reduce(&venc_->time_base.num, &venc_->time_base.den, composition_.frameDurationValue,
                  composition_.frameDurationTimescale, INT_MAX);
        venc_->framerate = av_inv_q(venc_->time_base);
        venc_->thread_count = 4;
        if (out_->oformat->flags & AVFMT_GLOBALHEADER)
            venc_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        setMediumQuality(venc_.get());
        r = avcodec_open2(venc_.get(), vcodec, nullptr);
        if (r < 0)
            return failed(r, kNotConverted);
        vst_ = avformat_new_stream(out_.get(), nullptr);
        if (!vst_)
            return failed(AVERROR(ENOMEM), kNotWritten);
        r = avcodec_parameters_from_context(vst_->codecpar, venc_.get());
        if (r < 0)
            return failed(r, kNotWritten);
        vst_->time_base = venc_->time_base;
        vst_->avg_frame_rate = venc_->framerate;

        rendered_.reset(av_frame_alloc());
        if (!rendered_)
            return failed(AVERROR(ENOMEM), kNotConverted);
        rendered_->format = AV_PIX_FMT_YUV420P;
        rendered_->width = venc_->width;
        rendered_->height = venc_->height;
        r = av_frame_get_buffer(rendered_.get(), 0);
        if (r < 0)
            return failed(r, kNotConverted);

        if (adec_) {
            // Sound: AAC at the source's rate (or the nearest the encoder takes), mono or stereo.
            const AVCodec* acodec = audioEncoder();
            if (!acodec)
                return failed(AVERROR_ENCODER_NOT_FOUND, kNotConverted);
            aenc_.reset(avcodec_alloc_context3(acodec));
            if (!aenc_)
                return failed(AVERROR(ENOMEM), kNotConverted);
            aenc_->sample_fmt = acodec->sample_fmts ? acodec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
            aenc_->sample_rate = supportedSampleRate(acodec, adec_->sample_rate);
            av_channel_layout_default(&aenc_->ch_layout, std::min(adec_->ch_layout.nb_channels, 2));
            aenc_->bit_rate = 64000 * aenc_->ch_layout.nb_channels;
            aenc_->time_base = AVRational{1, aenc_->sample_rate};
            if (out_->oformat->flags & AVFMT_GLOBALHEADER)
                aenc_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            r = avcodec_open2(aenc_.get(), acodec, nullptr);
            if (r < 0)
                return failed(r, kNotConverted);
            ast_ = avformat_new_stream(out_.get(), nullptr);
            if (!ast_)
                return failed(AVERROR(ENOMEM), kNotWritten);
            r = avcodec_parameters_from_context(ast_->codecpar, aenc_.get());
            if (r < 0)
                return failed(r, kNotWritten);
            ast_->time_base = aenc_->time_base;
            fifo_.reset(av_audio_fifo_alloc(aenc_->sample_fmt, aenc_->ch_layout.nb_channels, 4096));
            if (!fifo_)
                return failed(AVERROR(ENOMEM), kNotConverted);
            audioFrameSize_ = aenc_->frame_size > 0 ? aenc_->frame_size : 1024;
            if (asset_.duration > 0)
                maxSamples_ = qint64(std::ceil(asset_.duration * aenc_->sample_rate));
        }

        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file", 0);
        r = avio_open2(&out_->pb, out_->url, AVIO_FLAG_WRITE, &out_->interrupt_callback, &options);
        av_dict_free(&options);
        if (r < 0)
            return failed(r, kNotWritten);
        if (network)
            av_dict_set(&options, "movflags", "+faststart", 0);
        r = avformat_write_header(out_.get(), &options);
        av_dict_free(&options);
        if (r < 0)
            return failed(r, kNotWritten);
        packet_.reset(av_packet_alloc());
        if (!packet_)
            return failed(AVERROR(ENOMEM), kNotConverted);
        return true;
    }

    bool transcode()
    {
        PacketPtr pkt(av_packet_alloc());
        FramePtr frame(av_frame_alloc());
        held_.reset(av_frame_alloc());
        if (!pkt || !frame || !held_)
            return failed(AVERROR(ENOMEM), kNotConverted);
        const AVStream* vs = in_->streams[vIndex_];
        // The last picture's number: the source's end in frame durations.
        const AVRational tick{int(venc_->time_base.num), int(venc_->time_base.den)};
        if (asset_.duration > 0)
            lastTick_ = std::max<qint64>(1, qint64(std::ceil(asset_.duration / av_q2d(tick) - 1e-6)));
        for (;;) {
            if (cancelled_) {
                fail(kNotConverted, QString());
                return false;
            }
            int r = av_read_frame(in_.get(), pkt.get());
            if (r == AVERROR_EOF)
                break;
            if (r < 0)
                return failed(r, kUnreadable);
            bool ok = true;
            if (pkt->stream_index == vIndex_)
                ok = decode(vdec_.get(), pkt.get(), frame.get(), [&](AVFrame* f) { return picture(f, vs->time_base, tick); });
            else if (pkt->stream_index == aIndex_)
                ok = decode(adec_.get(), pkt.get(), frame.get(), [&](AVFrame* f) { return sound(f); });
            av_packet_unref(pkt.get());
            if (!ok)
                return false;
        }
        if (!decode(vdec_.get(), nullptr, frame.get(), [&](AVFrame* f) { return picture(f, vs->time_base, tick); }))
            return false;
        if (adec_ && !decode(adec_.get(), nullptr, frame.get(), [&](AVFrame* f) { return sound(f); }))
            return false;
        // The last picture stands until the source's end (one frame duration when its end is not known).
        if (heldValid_) {
            if (lastTick_ < 0)
                lastTick_ = std::max<qint64>(tickCount_ + 1, av_rescale_q(heldPts_, vs->time_base, tick) + 1);
            while (tickCount_ < lastTick_)
                if (!emitHeld())
                    return false;
        }
        if (tickCount_ == 0)
            return (fail(kUnreadable, QStringLiteral("no picture in the video track")), false);
        if (!encode(venc_.get(), vst_, nullptr))
            return false;
        if (aenc_) {
            if (!flushSound() || !encode(aenc_.get(), ast_, nullptr))
                return false;
        }
        return true;
    }

    template <typename Use>
    bool decode(AVCodecContext* dec, const AVPacket* pkt, AVFrame* frame, Use use)
    {
        int r = avcodec_send_packet(dec, pkt);
        if (r < 0 && r != AVERROR_EOF)
            return failed(r, kUnreadable);
        for (;;) {
            r = avcodec_receive_frame(dec, frame);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return true;
            if (r < 0)
                return failed(r, kUnreadable);
            const bool ok = use(frame);
            av_frame_unref(frame);
            if (!ok)
                return false;
        }
    }

    bool encode(AVCodecContext* enc, AVStream* st, const AVFrame* frame)
    {
        int r = avcodec_send_frame(enc, frame);
        if (r < 0 && r != AVERROR_EOF)
            return failed(r, kNotConverted);
        r = drainEncoder(enc, out_.get(), st, packet_.get());
        if (r < 0)
            return failed(r, kNotWritten);
        return true;
    }

    // A decoded picture: the one held so far stands for every frame time before it.
    bool picture(AVFrame* f, AVRational timeBase, AVRational tick)
    {
        qint64 pts = f->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE)
            pts = heldValid_ ? heldPts_ + av_rescale_q(1, tick, timeBase) : 0;
        if (heldValid_) {
            while ((lastTick_ < 0 || tickCount_ < lastTick_) && av_compare_ts(tickCount_, tick, pts, timeBase) < 0)
                if (!emitHeld())
                    return false;
        }
        av_frame_unref(held_.get());
        av_frame_move_ref(held_.get(), f);
        heldValid_ = true;
        heldPts_ = pts;
        renderedFresh_ = false;
        return true;
    }

    bool emitHeld()
    {
        if (!renderedFresh_ && !render())
            return false;
        renderedFresh_ = true;
        rendered_->pts = tickCount_++;
        return encode(venc_.get(), vst_, rendered_.get());
    }

    // The held picture, as planar 4:2:0 at its own size, drawn turned into the render frame.
    bool render()
    {
        const AVFrame* src = held_.get();
        if (src->width < 1 || src->height < 1 || src->width > kMaxSide || src->height > kMaxSide)
            return (fail(kUnreadable, QStringLiteral("a picture of %1 x %2").arg(src->width).arg(src->height)), false);
        if (src->format != AV_PIX_FMT_YUV420P) {
            if (!planar_ || planar_->width != src->width || planar_->height != src->height) {
                planar_.reset(av_frame_alloc());
                if (!planar_)
                    return failed(AVERROR(ENOMEM), kNotConverted);
                planar_->format = AV_PIX_FMT_YUV420P;
                planar_->width = src->width;
                planar_->height = src->height;
                int r = av_frame_get_buffer(planar_.get(), 0);
                if (r < 0)
                    return failed(r, kNotConverted);
            }
            scaler_.reset(sws_getCachedContext(scaler_.release(), src->width, src->height, AVPixelFormat(src->format), src->width,
                                               src->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
            if (!scaler_)
                return (fail(kNotConverted, QStringLiteral("no conversion from the picture format %1").arg(src->format)), false);
            sws_scale(scaler_.get(), src->data, src->linesize, 0, src->height, planar_->data, planar_->linesize);
            src = planar_.get();
        }
        int r = av_frame_make_writable(rendered_.get());
        if (r < 0)
            return failed(r, kNotConverted);
        AVFrame* dst = rendered_.get();
        for (int plane = 0; plane < 3; ++plane) {
            const bool chroma = plane > 0;
            const int sw = chroma ? (src->width + 1) / 2 : src->width, sh = chroma ? (src->height + 1) / 2 : src->height;
            const int dw = chroma ? dst->width / 2 : dst->width, dh = chroma ? dst->height / 2 : dst->height;
            for (int y = 0; y < dh; ++y)
                std::memset(dst->data[plane] + qint64(y) * dst->linesize[plane], chroma ? 128 : 16, size_t(dw));
            turnPlane(src->data[plane], src->linesize[plane], sw, sh, dst->data[plane], dst->linesize[plane], dw, dh, turn_);
        }
        return true;
    }

    // A decoded piece of sound, converted to the encoder's format and queued in frames.
    bool sound(AVFrame* f)
    {
        if (f->nb_samples < 1 || f->nb_samples > (1 << 20))
            return (fail(kUnreadable, QStringLiteral("a sound frame of %1 samples").arg(f->nb_samples)), false);
        if (!resampler_) {
            AVChannelLayout in{};
            if (f->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC && f->ch_layout.nb_channels > 0)
                av_channel_layout_copy(&in, &f->ch_layout);
            else
                av_channel_layout_default(&in, adec_->ch_layout.nb_channels);
            SwrContext* raw = nullptr;
            int r = swr_alloc_set_opts2(&raw, &aenc_->ch_layout, aenc_->sample_fmt, aenc_->sample_rate, &in,
                                        AVSampleFormat(f->format), f->sample_rate, 0, nullptr);
            av_channel_layout_uninit(&in);
            resampler_.reset(raw);
            if (r < 0 || (r = swr_init(resampler_.get())) < 0)
                return failed(r, kNotConverted);
        }
        return queueSound(const_cast<const uint8_t**>(f->extended_data), f->nb_samples) && encodeSound(false);
    }

    bool queueSound(const uint8_t** data, int samples)
    {
        const int room = swr_get_out_samples(resampler_.get(), samples);
        if (room < 0)
            return failed(room, kNotConverted);
        if (room == 0)
            return true;
        FramePtr converted(av_frame_alloc());
        if (!converted)
            return failed(AVERROR(ENOMEM), kNotConverted);
        converted->format = aenc_->sample_fmt;
        converted->nb_samples = room;
        int r = av_channel_layout_copy(&converted->ch_layout, &aenc_->ch_layout);
        if (r < 0 || (r = av_frame_get_buffer(converted.get(), 0)) < 0)
            return failed(r, kNotConverted);
        const int n = swr_convert(resampler_.get(), converted->extended_data, room, data, samples);
        if (n < 0)
            return failed(n, kNotConverted);
        // Sound beyond the source's end is not kept.
        qint64 keep = n;
        if (maxSamples_ >= 0)
            keep = std::clamp<qint64>(maxSamples_ - queued_, 0, n);
        if (keep > 0 && av_audio_fifo_write(fifo_.get(), reinterpret_cast<void**>(converted->extended_data), int(keep)) < keep)
            return failed(AVERROR(ENOMEM), kNotConverted);
        queued_ += keep;
        return true;
    }

    bool encodeSound(bool last)
    {
        while (av_audio_fifo_size(fifo_.get()) >= audioFrameSize_ || (last && av_audio_fifo_size(fifo_.get()) > 0)) {
            const int n = std::min(av_audio_fifo_size(fifo_.get()), audioFrameSize_);
            const bool small = aenc_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
            FramePtr f(av_frame_alloc());
            if (!f)
                return failed(AVERROR(ENOMEM), kNotConverted);
            f->format = aenc_->sample_fmt;
            f->nb_samples = n < audioFrameSize_ && small ? n : audioFrameSize_;
            f->sample_rate = aenc_->sample_rate;
            int r = av_channel_layout_copy(&f->ch_layout, &aenc_->ch_layout);
            if (r < 0 || (r = av_frame_get_buffer(f.get(), 0)) < 0)
                return failed(r, kNotConverted);
            if (av_audio_fifo_read(fifo_.get(), reinterpret_cast<void**>(f->extended_data), n) < n)
                return failed(AVERROR_BUG, kNotConverted);
            if (n < f->nb_samples)
                av_samples_set_silence(f->extended_data, n, f->nb_samples - n, f->ch_layout.nb_channels, AVSampleFormat(f->format));
            f->pts = soundPts_;
            soundPts_ += f->nb_samples;
            if (!encode(aenc_.get(), ast_, f.get()))
                return false;
        }
        return true;
    }

    bool flushSound()
    {
        if (resampler_) {
            // What the converter still holds, then the last short frame.
            for (int guard = 0; guard < 64 && swr_get_delay(resampler_.get(), aenc_->sample_rate) > 0; ++guard) {
                const qint64 before = queued_;
                if (!queueSound(nullptr, 0))
                    return false;
                if (queued_ == before)
                    break;
            }
        }
        return encodeSound(true);
    }

    const std::atomic<bool>& cancelled_;
    InputPtr in_;
    MediaAsset asset_;
    VideoComposition composition_;
    Turn turn_;
    int vIndex_ = -1, aIndex_ = -1;
    CodecPtr vdec_, adec_, venc_, aenc_;
    OutputPtr out_;
    AVStream* vst_ = nullptr;
    AVStream* ast_ = nullptr;
    PacketPtr packet_;
    FramePtr held_, planar_, rendered_;
    ScalerPtr scaler_;
    bool heldValid_ = false, renderedFresh_ = false;
    qint64 heldPts_ = 0, tickCount_ = 0, lastTick_ = -1;
    ResamplerPtr resampler_;
    FifoPtr fifo_;
    int audioFrameSize_ = 1024;
    qint64 queued_ = 0, soundPts_ = 0, maxSamples_ = -1;
};

} // namespace

} // namespace axp

extern "C" Q_DECL_EXPORT void axConvertRecording(const QString& source, const QString& output, bool network,
                                                 const axp::VideoExportSession::CompositionRule& rule,
                                                 const std::atomic<bool>& cancelled, axp::media::ConversionOutcome* outcome)
{
    axp::Converter c(cancelled);
    c.convert(source, output, network, rule);
    outcome->status = c.status;
    outcome->description = c.description;
    outcome->reason = c.reason;
}
