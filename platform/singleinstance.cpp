#include "platform/singleinstance.h"
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>
#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {

constexpr char kAccepted = 'A';

uint UserId()
{
#ifdef Q_OS_UNIX
    return uint(geteuid());
#else
    return 0;
#endif
}

// Only letters, digits, "-" and "_" of the identifier reach a file name.
QString SafeName(const QString& identifier)
{
    QString out;
    for (QChar c : identifier)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == '-' || c == '_' ? c : QChar('_');
    return out.isEmpty() ? QStringLiteral("instance") : out;
}

// A real directory (not a link) owned by this user that nobody else may enter.
bool IsPrivateDirectory(const QString& dir)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (dir.isEmpty() || ::lstat(QFile::encodeName(dir).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
#else
    return !dir.isEmpty() && QDir(dir).exists();
#endif
}

void PutU32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

quint32 GetU32(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.data() + at); }

// Waits for the socket to send everything it holds.
bool Flush(QLocalSocket& socket, int timeoutMs)
{
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs)) return false;
    return true;
}

}  // namespace

TUniqueInstance::TUniqueInstance(const QString& identifier, QObject* parent)
    : QObject(parent), identifier_(SafeName(identifier))
{
}

TUniqueInstance::~TUniqueInstance()
{
    if (server_) server_->close();
}

QString TUniqueInstance::PrivateDirectory() const
{
    if (!socketDir_.isEmpty()) return IsPrivateDirectory(socketDir_) ? socketDir_ : QString();
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (IsPrivateDirectory(runtime)) return runtime;
    const QString own = QDir::tempPath() + '/' + identifier_ + '-' + QString::number(UserId());
#ifdef Q_OS_UNIX
    // An existing entry must pass the same test: a directory planted by another user
    // or a link is refused, not used.
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST) return QString();
#else
    QDir().mkpath(own);
#endif
    return IsPrivateDirectory(own) ? own : QString();
}

QString TUniqueInstance::SocketPath() const
{
    const QString dir = PrivateDirectory();
    return dir.isEmpty() ? QString() : dir + '/' + identifier_ + '-' + QString::number(UserId());
}

bool TUniqueInstance::TryBecomePrimary()
{
    if (server_) return true;
    const QString path = SocketPath();
    if (path.isEmpty()) {
        qWarning("TUniqueInstance: no private directory for the socket; running alone");
        return true;
    }
    // Two starts at the same moment must not both take over the socket name.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.tryLock(3000);

    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(1000)) {
            probe.abort();
            return false;
        }
    }
    // Nobody answers: whatever file has the name is left from a crashed instance.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        qWarning("TUniqueInstance: cannot listen on %s: %s", qPrintable(path), qPrintable(server->errorString()));
        return true;
    }
    server_ = server.release();
    connect(server_, &QLocalServer::newConnection, this, &TUniqueInstance::AcceptConnections);
    return true;
}

bool TUniqueInstance::SendToPrimary(const QStringList& args, int timeoutMs)
{
    const QString path = SocketPath();
    if (path.isEmpty()) return false;
    const QByteArray message = EncodeMessage(AbsoluteArguments(args, QDir::currentPath()));
    if (message.size() - 4 > MaxMessageSize) return false;

    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs)) return false;
    if (!PeerIsSameUser(socket.socketDescriptor())) return false;
    socket.write(message);
    if (!Flush(socket, timeoutMs)) {
        // Only part of it went out: the primary drops an incomplete message.
        socket.abort();
        return false;
    }
    // The whole message lies in the primary's socket now, and a busy primary reads it
    // once its event loop runs again: delivery decides, not a quick answer, or the
    // files would open twice. Only a primary that closes the connection without
    // taking the message (it refused it, or it is ending) leaves them to this start.
    if (socket.waitForReadyRead(timeoutMs)) {
        char answer = 0;
        return socket.read(&answer, 1) == 1 && answer == kAccepted;
    }
    return socket.state() == QLocalSocket::ConnectedState;
}

void TUniqueInstance::SetOnOtherInstance(TOtherInstanceFunc handler)
{
    handler_ = std::move(handler);
    if (!pending_.empty())
        QMetaObject::invokeMethod(this, &TUniqueInstance::DeliverPending, Qt::QueuedConnection);
}

void TUniqueInstance::AcceptConnections()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsSameUser(socket->socketDescriptor())) {
            qWarning("TUniqueInstance: refused a connection from another user");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Read in small steps so that the size check comes before the memory is used.
        socket->setReadBufferSize(64 * 1024);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] { ReadFrom(socket, *buffer); });
        QTimer::singleShot(receiveTimeoutMs_, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0) ReadFrom(socket, *buffer);
    }
}

void TUniqueInstance::ReadFrom(QLocalSocket* socket, QByteArray& buffer)
{
    buffer += socket->read(4 + MaxMessageSize + 1 - buffer.size());
    if (buffer.size() < 4) return;
    const quint32 length = GetU32(buffer, 0);
    QStringList args;
    const bool bad = length > MaxMessageSize || buffer.size() > 4 + qsizetype(length) ||
                     (buffer.size() == 4 + qsizetype(length) &&
                      !DecodePayload(QByteArrayView(buffer).sliced(4), args));
    if (bad) {
        buffer.clear();
        socket->abort();
        return;
    }
    if (buffer.size() < 4 + qsizetype(length)) return;
    buffer.clear();
    socket->write(&kAccepted, 1);
    socket->disconnectFromServer();   // sends the answer first
    pending_.push_back(std::move(args));
    QMetaObject::invokeMethod(this, &TUniqueInstance::DeliverPending, Qt::QueuedConnection);
}

void TUniqueInstance::DeliverPending()
{
    if (delivering_ || !handler_) return;
    delivering_ = true;
    // A throwing handler must not stop later hand-overs.
    struct TReset {
        TUniqueInstance* self;
        ~TReset()
        {
            self->delivering_ = false;
            if (!self->pending_.empty())
                QMetaObject::invokeMethod(self, &TUniqueInstance::DeliverPending, Qt::QueuedConnection);
        }
    } reset{this};
    while (!pending_.empty() && handler_) {
        const QStringList args = std::move(pending_.front());
        pending_.pop_front();
        handler_(int(args.size()), args);
    }
}

QByteArray TUniqueInstance::EncodeMessage(const QStringList& args)
{
    QByteArray payload;
    PutU32(payload, quint32(args.size()));
    for (const QString& a : args) {
        const QByteArray utf8 = a.toUtf8();
        PutU32(payload, quint32(utf8.size()));
        payload += utf8;
    }
    QByteArray message;
    PutU32(message, quint32(std::min<qsizetype>(payload.size(), 0xFFFFFFFF)));
    return message + payload;
}

bool TUniqueInstance::DecodePayload(QByteArrayView payload, QStringList& args)
{
    args.clear();
    if (payload.size() < 4) return false;
    const quint32 count = GetU32(payload, 0);
    qsizetype at = 4;
    QStringList out;
    for (quint32 i = 0; i < count; ++i) {
        if (payload.size() - at < 4) return false;
        const quint32 length = GetU32(payload, at);
        at += 4;
        if (quint64(length) > quint64(payload.size() - at)) return false;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(payload.sliced(at, length));
        if (utf8.hasError()) return false;
        out.append(std::move(text));
        at += length;
    }
    if (at != payload.size()) return false;
    args = std::move(out);
    return true;
}

QStringList TUniqueInstance::AbsoluteArguments(const QStringList& args, const QString& workingDir)
{
    QStringList out;
    out.reserve(args.size());
    const QDir dir(workingDir);
    for (const QString& a : args)
        out.append(a.isEmpty() || a.startsWith('-') || !QDir::isRelativePath(a) ? a : dir.absoluteFilePath(a));
    return out;
}

bool TUniqueInstance::PeerIsSameUser(qintptr socketDescriptor)
{
#if defined(Q_OS_LINUX)
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (socketDescriptor < 0 ||
        ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    return cred.uid == geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    return socketDescriptor >= 0 && ::getpeereid(int(socketDescriptor), &uid, &gid) == 0 && uid == geteuid();
#else
    // Named pipes: the server's user-only access rights already keep others out.
    return true;
#endif
}
