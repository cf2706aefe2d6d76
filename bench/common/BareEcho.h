#pragma once
// The limit of a request round trip: a request frame echoed by a bare server socket over
// loopback TCP, in the same event loop (no framing, matching or delivery work).
#include "network/AxNetEvent.h"

#include "BenchServe.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace axbench {

class BareEcho {
public:
    BareEcho()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            serverSide_ = server_.nextPendingConnection();
            QObject::connect(serverSide_, &QIODevice::readyRead,
                             [this] { serverSide_->write(serverSide_->readAll()); });
        });
        client_.connectToHost(QHostAddress::LocalHost, server_.serverPort());
        serveUntil([this] { return client_.state() == QAbstractSocket::ConnectedState && serverSide_; });
        ax::AxNetEvent ev(104, 203, nullptr);
        ev.setSenderId(203);
        const ax::AxByteData f = ev.pack();
        frame_ = QByteArray(reinterpret_cast<const char*>(f.data()), f.getDatalen());
    }
    void roundTrip()
    {
        client_.write(frame_);
        client_.flush();
        qint64 got = 0;
        serveUntil([&] {
            got += client_.readAll().size();
            return got >= frame_.size();
        });
    }

private:
    QTcpServer server_;
    QTcpSocket* serverSide_ = nullptr;
    QTcpSocket client_;
    QByteArray frame_;
};

} // namespace axbench
