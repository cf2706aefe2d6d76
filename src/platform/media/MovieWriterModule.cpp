// Writing a QuickTime movie (platform/MovieWriter.h) on FFmpeg's libraries, in the media
// module: loaded by the process with its first movie.
#include "platform/MovieWriter.h"
#include "platform/MediaModule.h"

#include "platform/media/MediaCodecs.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <numbers>

namespace axp {

using namespace media;

namespace {

constexpr int kSoundRate = 44100;

class Writer {
public:
    QString error;

    bool write(const QString& path, const MovieSpec& spec)
    {
        initLibrary();
        const int w = spec.size.width(), h = spec.size.height();
        if (w < 2 || h < 2 || w > 8192 || h > 8192 || (w | h) & 1 || spec.framesPerSecond < 1 || spec.framesPerSecond > 240 ||
            spec.frames < 1 || !spec.picture) {
            error = QStringLiteral("not a movie to write");
            return false;
        }
        const QByteArray url = "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath());
        AVFormatContext* raw = nullptr;
        int r = avformat_alloc_output_context2(&raw, nullptr, "mov", url.constData());
        if (r < 0 || !raw)
            return failed(r < 0 ? r : AVERROR(ENOMEM));
        out_.reset(raw);

        const AVCodec* vcodec = videoEncoder();
        if (!vcodec)
            return failed(AVERROR_ENCODER_NOT_FOUND);
        venc_.reset(avcodec_alloc_context3(vcodec));
        if (!venc_)
            return failed(AVERROR(ENOMEM));
        venc_->width = w;
        venc_->height = h;
        venc_->pix_fmt = AV_PIX_FMT_YUV420P;
        venc_->time_base = AVRational{1, spec.framesPerSecond};
        venc_->framerate = AVRational{spec.framesPerSecond, 1};
        venc_->thread_count = 2;
        if (out_->oformat->flags & AVFMT_GLOBALHEADER)
            venc_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        setMediumQuality(venc_.get());
        if ((r = avcodec_open2(venc_.get(), vcodec, nullptr)) < 0)
            return failed(r);
        vst_ = avformat_new_stream(out_.get(), nullptr);
        if (!vst_ || (r = avcodec_parameters_from_context(vst_->codecpar, venc_.get())) < 0)
            return failed(vst_ ? r : AVERROR(ENOMEM));
        vst_->time_base = venc_->time_base;
        // The track's transform, as the file's matrix: 16.16 fixed point, the last column 2.30.
        auto* m = reinterpret_cast<int32_t*>(av_stream_new_side_data(vst_, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
        if (!m)
            return failed(AVERROR(ENOMEM));
        const auto fixed = [](double v) { return int32_t(std::lround(v * 65536.0)); };
        const MediaTransform& t = spec.transform;
        const int32_t matrix[9] = {fixed(t.a), fixed(t.b), 0, fixed(t.c), fixed(t.d), 0, fixed(t.tx), fixed(t.ty), 1 << 30};
        std::copy(std::begin(matrix), std::end(matrix), m);

        if (spec.sound) {
            const AVCodec* acodec = audioEncoder();
            if (!acodec)
                return failed(AVERROR_ENCODER_NOT_FOUND);
            aenc_.reset(avcodec_alloc_context3(acodec));
            if (!aenc_)
                return failed(AVERROR(ENOMEM));
            aenc_->sample_fmt = AV_SAMPLE_FMT_FLTP;
            aenc_->sample_rate = kSoundRate;
            av_channel_layout_default(&aenc_->ch_layout, 1);
            aenc_->bit_rate = 64000;
            aenc_->time_base = AVRational{1, kSoundRate};
            if (out_->oformat->flags & AVFMT_GLOBALHEADER)
                aenc_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            if ((r = avcodec_open2(aenc_.get(), acodec, nullptr)) < 0)
                return failed(r);
            ast_ = avformat_new_stream(out_.get(), nullptr);
            if (!ast_ || (r = avcodec_parameters_from_context(ast_->codecpar, aenc_.get())) < 0)
                return failed(ast_ ? r : AVERROR(ENOMEM));
            ast_->time_base = aenc_->time_base;
        }

        if ((r = avio_open(&out_->pb, url.constData(), AVIO_FLAG_WRITE)) < 0)
            return failed(r);
        if ((r = avformat_write_header(out_.get(), nullptr)) < 0)
            return failed(r);
        packet_.reset(av_packet_alloc());
        FramePtr frame(av_frame_alloc());
        if (!packet_ || !frame)
            return failed(AVERROR(ENOMEM));
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = w;
        frame->height = h;
        if ((r = av_frame_get_buffer(frame.get(), 0)) < 0)
            return failed(r);
        ScalerPtr scaler(sws_getContext(w, h, AV_PIX_FMT_RGBA, w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
        // The scaler reads and writes past a row's end: both pictures are the library's padded frames.
        FramePtr rgba(av_frame_alloc());
        if (!scaler || !rgba)
            return failed(AVERROR(ENOMEM));
        rgba->format = AV_PIX_FMT_RGBA;
        rgba->width = w;
        rgba->height = h;
        if ((r = av_frame_get_buffer(rgba.get(), 0)) < 0)
            return failed(r);
        const qint64 soundTotal = qint64(spec.frames) * kSoundRate / spec.framesPerSecond;
        for (int n = 0; n < spec.frames; ++n) {
            const QByteArray picture = spec.picture(n);
            if (picture.size() != qsizetype(w) * h * 4) {
                error = QStringLiteral("picture %1 is not %2 x %3 RGBA").arg(n).arg(w).arg(h);
                return false;
            }
            for (int y = 0; y < h; ++y)
                std::memcpy(rgba->data[0] + qint64(y) * rgba->linesize[0], picture.constData() + qint64(y) * w * 4, size_t(w) * 4);
            if ((r = av_frame_make_writable(frame.get())) < 0)
                return failed(r);
            sws_scale(scaler.get(), rgba->data, rgba->linesize, 0, h, frame->data, frame->linesize);
            frame->pts = n;
            if (!encode(venc_.get(), vst_, frame.get()))
                return false;
            if (aenc_ && !tone(std::min(soundTotal, qint64(n + 1) * kSoundRate / spec.framesPerSecond), n + 1 == spec.frames))
                return false;
        }
        if (!encode(venc_.get(), vst_, nullptr) || (aenc_ && !encode(aenc_.get(), ast_, nullptr)))
            return false;
        if ((r = av_write_trailer(out_.get())) < 0 || (r = avio_closep(&out_->pb)) < 0)
            return failed(r);
        return true;
    }

private:
    bool failed(int code)
    {
        error = errorText(code);
        return false;
    }

    bool encode(AVCodecContext* enc, AVStream* st, const AVFrame* frame)
    {
        int r = avcodec_send_frame(enc, frame);
        if (r < 0 && r != AVERROR_EOF)
            return failed(r);
        if ((r = drainEncoder(enc, out_.get(), st, packet_.get())) < 0)
            return failed(r);
        return true;
    }

    // Sound up to sample `until` in the encoder's whole frames; with `last` the rest too,
    // in a short frame (or one filled up with silence where the encoder takes no short one).
    bool tone(qint64 until, bool last)
    {
        const int size = aenc_->frame_size > 0 ? aenc_->frame_size : 1024;
        const bool small = aenc_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME;
        while (soundAt_ + size <= until || (last && soundAt_ < until)) {
            const int n = int(std::min<qint64>(size, until - soundAt_));
            FramePtr f(av_frame_alloc());
            if (!f)
                return failed(AVERROR(ENOMEM));
            f->format = aenc_->sample_fmt;
            f->nb_samples = n < size && small ? n : size;
            f->sample_rate = kSoundRate;
            int r = av_channel_layout_copy(&f->ch_layout, &aenc_->ch_layout);
            if (r < 0 || (r = av_frame_get_buffer(f.get(), 0)) < 0)
                return failed(r);
            auto* samples = reinterpret_cast<float*>(f->data[0]);
            for (int i = 0; i < f->nb_samples; ++i)
                samples[i] = i < n ? float(0.05 * std::sin(2 * std::numbers::pi * 440.0 * double(soundAt_ + i) / kSoundRate)) : 0.f;
            f->pts = soundAt_;
            soundAt_ += n;
            if (!encode(aenc_.get(), ast_, f.get()))
                return false;
        }
        return true;
    }

    OutputPtr out_;
    CodecPtr venc_, aenc_;
    AVStream* vst_ = nullptr;
    AVStream* ast_ = nullptr;
    PacketPtr packet_;
    qint64 soundAt_ = 0;
};

} // namespace

} // namespace axp

extern "C" Q_DECL_EXPORT bool axWriteQuickTimeMovie(const QString& path, const axp::MovieSpec& spec, QString* error)
{
    using namespace axp;
    bool ok = false;
    QString why;
    {
        Writer w;
        ok = w.write(path, spec);
        why = w.error;
    } // the file is closed here
    if (!ok) {
        QFile::remove(path);
        if (error)
            *error = why;
    }
    return ok;
}
