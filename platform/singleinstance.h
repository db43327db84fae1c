#pragma once
// One running instance per user: the first start becomes the primary and listens on a
// local socket; a later start hands its arguments over and ends. The socket lies in a
// directory private to the user, is created for the user only, and every connection
// is checked for the peer's user id, so no other user can hand over file names.
// A second start is noticed by the socket's event notification on the thread of this
// object (the GUI thread): no polling timer.
#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QLocalServer;
class QLocalSocket;

class TUniqueInstance : public QObject {
    Q_OBJECT
public:
    // count is args.size(); args come without the program name.
    using TOtherInstanceFunc = std::function<void(int count, const QStringList& args)>;
    // Largest payload of one hand-over; bigger ones are refused by both sides.
    static constexpr qint64 MaxMessageSize = 1 << 20;

    explicit TUniqueInstance(const QString& identifier, QObject* parent = nullptr);
    ~TUniqueInstance() override;   // closes the server and removes its socket file

    // The socket's directory: by default $XDG_RUNTIME_DIR when it is private to the
    // user, else "<temp>/<identifier>-<uid>", made with mode 0700. Another directory
    // may be set before TryBecomePrimary; it must be private as well.
    void SetSocketDirectory(const QString& dir) { socketDir_ = dir; }
    // Full name of the socket file: "<directory>/<identifier>-<uid>".
    QString SocketPath() const;

    // True when this process is the primary now, or runs alone because no private
    // directory could be had or the socket could not be opened (IsPrimary() false
    // then). False when a primary answered: send the arguments to it.
    // A socket file left by a crashed instance is replaced.
    bool TryBecomePrimary();
    bool IsPrimary() const { return server_ != nullptr; }

    // Hands args to the primary. Arguments that are not empty and do not start with
    // "-" are file names and are made absolute against this process's working
    // directory. True once the whole message lies in the socket of a primary of the
    // same user that confirms it or is still connected after timeoutMs (busy: it
    // takes the message later). False when there is no such primary, the message is
    // too big, could not be written whole, or the primary closed without taking it.
    bool SendToPrimary(const QStringList& args, int timeoutMs = 5000);

    // Called once per second start, in arrival order, one at a time (a second start
    // arriving while the handler runs waits for it to return). Hand-overs received
    // before a handler is set wait for it.
    void SetOnOtherInstance(TOtherInstanceFunc handler);

    // Message layout, all numbers 32-bit little-endian: payload length, then the
    // argument count, then per argument its byte length and its UTF-8 bytes.
    static QByteArray EncodeMessage(const QStringList& args);
    // Decodes a payload (the bytes after the length); false when the count, a length
    // or the UTF-8 does not fit exactly.
    static bool DecodePayload(QByteArrayView payload, QStringList& args);
    static QStringList AbsoluteArguments(const QStringList& args, const QString& workingDir);
    // True when the process at the other end of a connected local socket runs as the
    // same user as this one.
    static bool PeerIsSameUser(qintptr socketDescriptor);
    // Time a connection may take to deliver its message before it is dropped.
    void SetReceiveTimeout(int ms) { receiveTimeoutMs_ = ms; }

private:
    QString PrivateDirectory() const;
    void AcceptConnections();
    void ReadFrom(QLocalSocket* socket, QByteArray& buffer);
    void DeliverPending();

    QString identifier_;
    QString socketDir_;
    QLocalServer* server_ = nullptr;
    TOtherInstanceFunc handler_;
    std::deque<QStringList> pending_;
    bool delivering_ = false;
    int receiveTimeoutMs_ = 10000;
};
