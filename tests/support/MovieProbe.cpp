#include "support/MovieProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libswscale/swscale.h>
}

#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <array>
#include <cstring>

namespace axtest {

namespace {

QStringList boxesOf(const QString& path, QByteArray* brand)
{
    QStringList boxes;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return boxes;
    const qint64 size = f.size();
    qint64 at = 0;
    while (at + 8 <= size && boxes.size() < 64) {
        f.seek(at);
        const QByteArray head = f.read(16);
        if (head.size() < 8)
            break;
        quint64 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4, 4);
        if (length == 1 && head.size() >= 16)
            length = qFromBigEndian<quint64>(head.constData() + 8);
        else if (length == 0)
            length = quint64(size - at);
        if (length < 8)
            break;
        boxes << QString::fromLatin1(type);
        if (type == "ftyp" && brand)
            *brand = head.mid(8, 4);
        at += qint64(length);
    }
    return boxes;
}

QImage firstPictureOf(AVFormatContext* in, int index)
{
    const AVStream* st = in->streams[index];
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    AVCodecContext* dec = codec ? avcodec_alloc_context3(codec) : nullptr;
    QImage out;
    if (!dec || avcodec_parameters_to_context(dec, st->codecpar) < 0 || avcodec_open2(dec, codec, nullptr) < 0) {
        avcodec_free_context(&dec);
        return out;
    }
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    bool got = false;
    const auto take = [&] {
        if (avcodec_receive_frame(dec, frame) < 0)
            return;
        got = true;
        // Into the library's padded frame: the scaler writes past a row's end.
        AVFrame* rgba = av_frame_alloc();
        rgba->format = AV_PIX_FMT_RGBA;
        rgba->width = frame->width;
        rgba->height = frame->height;
        SwsContext* s = sws_getContext(frame->width, frame->height, AVPixelFormat(frame->format), frame->width, frame->height,
                                       AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (s && av_frame_get_buffer(rgba, 0) >= 0) {
            sws_scale(s, frame->data, frame->linesize, 0, frame->height, rgba->data, rgba->linesize);
            out = QImage(frame->width, frame->height, QImage::Format_RGBA8888);
            for (int y = 0; y < frame->height; ++y)
                std::memcpy(out.scanLine(y), rgba->data[0] + qint64(y) * rgba->linesize[0], size_t(frame->width) * 4);
        }
        av_frame_free(&rgba);
        sws_freeContext(s);
    };
    while (!got && av_read_frame(in, pkt) >= 0) {
        if (pkt->stream_index == index && avcodec_send_packet(dec, pkt) >= 0)
            take();
        av_packet_unref(pkt);
    }
    if (!got && avcodec_send_packet(dec, nullptr) >= 0)
        take();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&dec);
    return out;
}

} // namespace

MovieProbe probeMovie(const QString& path)
{
    MovieProbe p;
    p.topBoxes = boxesOf(path, &p.majorBrand);
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return p;
    if (avformat_find_stream_info(in, nullptr) < 0) {
        avformat_close_input(&in);
        return p;
    }
    p.readable = true;
    p.format = QString::fromUtf8(in->iformat->name);
    p.duration = in->duration > 0 ? double(in->duration) / AV_TIME_BASE : 0;
    int video = -1;
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        const AVStream* st = in->streams[i];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && video < 0) {
            video = int(i);
            p.videoCodec = QString::fromUtf8(avcodec_get_name(st->codecpar->codec_id));
            p.videoSize = QSize(st->codecpar->width, st->codecpar->height);
            size_t size = 0;
            const auto* m = reinterpret_cast<const int32_t*>(av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, &size));
            if (m && size >= 9 * sizeof(int32_t)) {
                const std::array<double, 4> abcd{m[0] / 65536.0, m[1] / 65536.0, m[3] / 65536.0, m[4] / 65536.0};
                std::copy(abcd.begin(), abcd.end(), p.matrix);
                p.turned = abcd != std::array<double, 4>{1, 0, 0, 1};
            }
        } else if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && p.audioCodec.isEmpty()) {
            p.audioCodec = QString::fromUtf8(avcodec_get_name(st->codecpar->codec_id));
        }
    }
    if (video >= 0)
        p.firstPicture = firstPictureOf(in, video);
    avformat_close_input(&in);
    return p;
}

QImage quadrantPicture(const QSize& size)
{
    QImage img(size, QImage::Format_RGBA8888);
    QPainter painter(&img);
    const int w = size.width() / 2, h = size.height() / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, size.width() - w, h, Qt::green);
    painter.fillRect(0, h, w, size.height() - h, Qt::blue);
    painter.fillRect(w, h, size.width() - w, size.height() - h, Qt::white);
    return img;
}

QColor quadrantMiddle(const QImage& picture, int quadrant)
{
    if (picture.isNull())
        return QColor();
    return picture.pixelColor(picture.width() / 4 + (quadrant % 2) * picture.width() / 2,
                              picture.height() / 4 + (quadrant / 2) * picture.height() / 2);
}

QString quadrantColour(const QImage& picture, int quadrant)
{
    if (picture.isNull())
        return QStringLiteral("none");
    const QColor c = quadrantMiddle(picture, quadrant);
    const std::array<std::pair<const char*, QColor>, 4> named{
        {{"red", Qt::red}, {"green", Qt::green}, {"blue", Qt::blue}, {"white", Qt::white}}};
    const char* best = "none";
    int bestDistance = 1 << 30;
    for (const auto& [name, colour] : named) {
        const int dr = c.red() - colour.red(), dg = c.green() - colour.green(), db = c.blue() - colour.blue();
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = name;
        }
    }
    return QString::fromLatin1(best);
}

QByteArray rgbaBytes(const QImage& picture)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGBA8888);
    QByteArray out;
    out.reserve(qsizetype(img.width()) * img.height() * 4);
    for (int y = 0; y < img.height(); ++y)
        out.append(reinterpret_cast<const char*>(img.constScanLine(y)), qsizetype(img.width()) * 4);
    return out;
}

} // namespace axtest
