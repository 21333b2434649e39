/*
 * Queues FTP commands on the owner's thread and runs them one at a time through libcurl on a
 * worker thread. A public call fills a Pending, enqueue() gives it an id, and startNext() hands it
 * to FtpWorker::run(), except for the host lookup, which Qt does without the worker. The worker's
 * signals come back as queued calls in the order they were emitted, so listing entries and file
 * bytes arrive before the completion of their command. onWorkerFinished() then updates state and
 * folder, reports the result and starts the next command. Apart from the atomic abortBelow, data
 * crosses between the threads as call and signal arguments.
 */
#include "ftpclient.h"

#include "servername.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QIODevice>
#include <QMetaObject>
#include <QMutex>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <limits>

#include <curl/curl.h>

// The libcurl side: one easy handle per session, so its control connection is reused by every
// command until close.
class FtpWorker : public QObject
{
    Q_OBJECT
public:
    // Commands with an id below this are aborted: one that is still queued when abort() comes
    // ends without touching the server, one that runs stops at its next progress call.
    std::atomic<int> abortBelow{0};
    // Time-outs of the blocking steps (seconds): connection, server answers, a stalled transfer.
    const int connectS = 30, responseS = 60, stallS = 120;

    ~FtpWorker() override
    {
        cleanup();
        forget();
    }

public slots:
    // Called by name from startNext(). Both ways out emit finished(), because the client stays
    // busy and starts nothing more until that signal comes.
    void run(int id, int command, const QString &host, int port, const QString &user, const QString &password,
             const QString &folder, const QByteArray &file, const QByteArray &payload)
    {
        // Set before the test below: aborted() compares this id, and onProgress() tests it again
        // while the transfer runs.
        m_id = id;
        if (aborted()) {
            emit finished(id, FtpClient::UnknownError, QStringLiteral("Aborted"));
            return;
        }
        m_payload = payload;
        m_sent = 0;
        m_lastProgress = -1;
        QString text;
        int error = FtpClient::NoError;
        switch (command) {
        // The session's host and credentials are taken from the arguments here alone. Other
        // commands use the stored ones; for a cd or a list the user argument carries the folder
        // text and is not read.
        case FtpClient::Login:
            m_host = host;
            m_port = port;
            m_user = user.toUtf8();
            m_password = password.toUtf8();
            // The old handle goes first, and its control connection with it, so a second login
            // starts on a connection of its own.
            cleanup();
            m_curl = curl_easy_init();
            // With an empty path and no body libcurl connects, logs in and stops there. A refused
            // password ends as UnknownError, an unreachable server as NotConnected.
            error = perform(QByteArray(), false, Mode::Probe, &text);
            break;
        case FtpClient::Cd:
            error = perform(folder.toUtf8(), true, Mode::Probe, &text);
            break;
        case FtpClient::List:
            error = perform(folder.toUtf8(), true, Mode::List, &text);
            break;
        case FtpClient::Get:
            // Here folder is a ready prefix, empty or ending in "/". It is joined to the file name
            // as bytes, so a name that is not UTF-8 reaches the server unchanged.
            error = perform(folder.toUtf8() + file, false, Mode::Get, &text);
            break;
        case FtpClient::Put:
            error = perform(folder.toUtf8() + file, false, Mode::Put, &text);
            break;
        case FtpClient::Close:
            cleanup(); // sends QUIT on the open control connection
            break;
        default:
            break;
        }
        if (command == FtpClient::Close)
            forget();
        emit finished(id, error, text);
    }

signals:
    void finished(int id, int error, const QString &text);
    void entry(const FtpUrlInfo &info);
    void data(const QByteArray &bytes);
    void progress(qint64 done, qint64 total);

private:
    enum class Mode { Probe, List, Get, Put };

    // m_id belongs to the worker thread, while abortBelow is written by the owner's thread during
    // a transfer; that is why it is atomic.
    bool aborted() const { return m_id < abortBelow; }

    // libcurl matches a reused connection by its credentials: they stay for the session and
    // are wiped when it ends.
    void forget()
    {
        m_password.fill('\0');
        m_password.clear();
    }
    void cleanup()
    {
        if (m_curl)
            curl_easy_cleanup(m_curl);
        // Null marks the session as ended: perform() then reports NotConnected, and a second
        // cleanup() does nothing.
        m_curl = nullptr;
    }

    // path: "" (the login folder), a relative path, or an absolute one ("/a/b"), as the bytes
    // the server knows it by.
    QByteArray url(const QByteArray &path, bool folder) const
    {
        // For the folder "/a/b c" the part after the port becomes "%2Fa/b%20c/": the leading slash
        // turns into %2F, the parts are encoded one by one and the closing slash marks a folder.
        QByteArray u = "ftp://";
        const QHostAddress address(m_host);
        // The colons of an IPv6 address would run into the port, so it goes in brackets. Names go
        // in their ASCII form.
        if (address.protocol() == QAbstractSocket::IPv6Protocol)
            u += '[' + m_host.toLatin1() + ']';
        else
            u += QUrl::toAce(m_host);
        u += ':' + QByteArray::number(m_port) + '/';
        QByteArray p = path;
        if (p.startsWith('/')) {
            u += "%2F"; // an absolute folder: CWD from the root, not from the login folder
            p = p.mid(1);
        }
        QList<QByteArray> parts = p.split('/');
        // Doubled or trailing slashes leave empty parts, for example when joinFolder() makes
        // "a//b" from "a/" and "b". They are dropped here.
        parts.removeAll(QByteArray());
        for (int i = 0; i < parts.size(); ++i) {
            if (i)
                u += '/';
            // Encoded after the split, since the encoding would also turn "/" into %2F. Characters
            // such as "#" and "%" in a name would otherwise be read as URL syntax.
            u += parts.at(i).toPercentEncoding();
        }
        // Without the closing slash libcurl takes the last part for a file and does not change
        // into it.
        if (folder && !parts.isEmpty())
            u += '/';
        return u;
    }

    // A listing is collected whole because a line can be split between two calls. File bytes are
    // copied, as libcurl reuses its buffer before the queued signal is handled. Returning a count
    // other than the one given makes libcurl fail the transfer.
    static size_t onWrite(char *ptr, size_t size, size_t n, void *self)
    {
        auto *w = static_cast<FtpWorker *>(self);
        const size_t bytes = size * n;
        if (w->m_mode == Mode::List)
            w->m_listing.append(ptr, int(bytes));
        else
            emit w->data(QByteArray(ptr, int(bytes)));
        return bytes;
    }
    // Hands out the payload piece by piece; 0 tells libcurl that it is finished. A payload of
    // 40000 bytes with a buffer of 16384 goes out as 16384, 16384 and 7232.
    static size_t onRead(char *buffer, size_t size, size_t n, void *self)
    {
        auto *w = static_cast<FtpWorker *>(self);
        const qint64 left = w->m_payload.size() - w->m_sent;
        const size_t bytes = size_t(qMin<qint64>(left, qint64(size * n)));
        memcpy(buffer, w->m_payload.constData() + w->m_sent, bytes);
        w->m_sent += qint64(bytes);
        return bytes;
    }
    static int onProgress(void *self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
    {
        auto *w = static_cast<FtpWorker *>(self);
        // A value other than 0 makes libcurl end the transfer with an error, which perform()
        // reports as UnknownError.
        if (w->aborted())
            return 1;
        const bool up = w->m_mode == Mode::Put;
        const qint64 now = up ? ulNow : dlNow;
        const qint64 total = up ? ulTotal : dlTotal;
        // libcurl calls this about once a second even when nothing moves: only movement is
        // progress.
        if ((w->m_mode == Mode::Get || up) && now != w->m_lastProgress && now > 0) {
            w->m_lastProgress = now;
            emit w->progress(now, total);
        }
        return 0;
    }

    // Runs one transfer to its end, blocking the worker thread. The result is a value of
    // FtpClient::Error, and text is filled on failure.
    int perform(const QByteArray &path, bool folder, Mode mode, QString *text)
    {
        if (!m_curl) {
            *text = QStringLiteral("Not connected");
            return FtpClient::NotConnected;
        }
        m_mode = mode;
        m_listing.clear();
        CURL *c = m_curl;
        // Clears the options of the previous command, such as NOBODY or UPLOAD, but keeps the open
        // connection. That is how one session serves commands of different modes.
        curl_easy_reset(c);
        const QByteArray u = url(path, folder);
        curl_easy_setopt(c, CURLOPT_URL, u.constData());
        curl_easy_setopt(c, CURLOPT_USERNAME, m_user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, m_password.constData());
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
        // libcurl must not use signals for its time-outs, as this runs outside the main thread.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(connectS));
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(responseS));
        // Less than 1 byte per second over stallS seconds counts as a time-out and is reported as
        // NotConnected.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(stallS));
        // libcurl leaves the progress callback uncalled by default, and abort() needs it to stop a
        // running transfer.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &FtpWorker::onProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &FtpWorker::onWrite);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
        // Starts empty, so that a failure without details falls back to the general text of
        // curl_easy_strerror().
        char errorBuffer[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
        switch (mode) {
        case Mode::Probe:
            curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
            break;
        case Mode::List:
            // MLSD gives each entry as "key=value" facts in a fixed form, which emitListing()
            // relies on; the layout of a plain LIST differs between servers.
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "MLSD");
            break;
        case Mode::Get:
            break;
        case Mode::Put:
            curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(c, CURLOPT_READFUNCTION, &FtpWorker::onRead);
            curl_easy_setopt(c, CURLOPT_READDATA, this);
            curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_payload.size()));
            break;
        }
        const CURLcode rc = curl_easy_perform(c);
        if (rc == CURLE_OK) {
            // Entries go out after a complete transfer, so a listing that breaks off reports none
            // of its files.
            if (mode == Mode::List)
                emitListing();
            return FtpClient::NoError;
        }
        *text = QString::fromLocal8Bit(*errorBuffer ? errorBuffer : curl_easy_strerror(rc));
        // Failures of the connection itself become NotConnected, on which the client leaves the
        // logged-in state. A refused login or a missing file falls under UnknownError.
        switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return FtpClient::HostNotFound;
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_FTP_WEIRD_SERVER_REPLY:
        case CURLE_OPERATION_TIMEDOUT:
            return FtpClient::NotConnected;
        default:
            return FtpClient::UnknownError;
        }
    }

    // Reads lines such as "Type=file;Size=120; a b.cfg". The first space ends the facts, so the
    // name is "a b.cfg" with its own space kept, and the empty piece after the last ";" is skipped
    // for want of a "=".
    void emitListing()
    {
        for (QByteArray line : m_listing.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            const int space = line.indexOf(' ');
            if (space <= 0)
                continue;
            FtpUrlInfo info;
            info.m_serverName = line.mid(space + 1);
            info.m_name = ServerName::read(info.m_serverName);
            for (const QByteArray &fact : line.left(space).split(';')) {
                const int eq = fact.indexOf('=');
                if (eq <= 0)
                    continue;
                const QByteArray key = fact.left(eq).toLower();
                const QByteArray value = fact.mid(eq + 1);
                if (key == "type") {
                    const QByteArray t = value.toLower();
                    info.m_file = t == "file";
                    // "cdir" and "pdir" are the listed folder itself and its parent; they are
                    // passed on as folders too.
                    info.m_dir = t == "dir" || t == "cdir" || t == "pdir";
                } else if (key == "size") {
                    info.m_size = value.toLongLong();
                } else if (key == "modify") {
                    // The first 14 characters hold the time to the second; a fraction that may
                    // follow is cut off.
                    QDateTime utc = QDateTime::fromString(QString::fromLatin1(value.left(14)),
                                                          QStringLiteral("yyyyMMddHHmmss"));
                    // The parsed value counts as local time at first. This relabels it as UTC
                    // without moving the clock, and the next line converts it.
                    utc.setTimeSpec(Qt::UTC);
                    info.m_modified = utc.toLocalTime();
                }
            }
            if (info.m_name.isEmpty())
                continue;
            emit entry(info);
        }
    }

    int m_id = 0;
    CURL *m_curl = nullptr;
    QString m_host;
    int m_port = 21;
    QByteArray m_user, m_password;
    Mode m_mode = Mode::Probe;
    QByteArray m_listing;
    QByteArray m_payload;
    qint64 m_sent = 0;
    qint64 m_lastProgress = -1;
};

FtpClient::FtpClient(QObject *parent)
    : QObject(parent)
{
    // Done once per process, at the first client. The type must be registered before entry() can
    // cross threads in a queued call.
    static const bool curlReady = [] {
        qRegisterMetaType<FtpUrlInfo>();
        return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }();
    Q_UNUSED(curlReady)
    m_thread = new QThread;
    m_worker = new FtpWorker;
    m_worker->moveToThread(m_thread);
    // The worker is deleted on its own thread as that thread ends, so the curl handle is released
    // where it was used.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &FtpWorker::finished, this, &FtpClient::onWorkerFinished);
    connect(m_worker, &FtpWorker::entry, this, &FtpClient::listInfo);
    connect(m_worker, &FtpWorker::data, this, &FtpClient::onWorkerData);
    connect(m_worker, &FtpWorker::progress, this, &FtpClient::dataTransferProgress);
    m_thread->start();
}

// Blocks the calling thread until the running command notices the abort and the worker is gone.
// With abortBelow at its highest value, commands already posted to the worker end without touching
// the server.
FtpClient::~FtpClient()
{
    m_queue.clear();
    m_worker->abortBelow = std::numeric_limits<int>::max();
    // The worker ends its handle (QUIT) as it is destroyed with the thread's end.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

// The start goes through the event loop, so the caller has the returned id before commandStarted()
// comes. While a command runs, onWorkerFinished() starts the next one instead.
int FtpClient::enqueue(Pending p)
{
    p.id = m_nextId++;
    m_queue.enqueue(p);
    if (!m_busy)
        QMetaObject::invokeMethod(this, [this] { startNext(); }, Qt::QueuedConnection);
    return p.id;
}

int FtpClient::connectToHost(const QString &host, quint16 port)
{
    Pending p;
    p.command = ConnectToHost;
    p.text = host;
    p.port = port;
    return enqueue(p);
}

int FtpClient::login(const QString &user, const QString &password)
{
    Pending p;
    p.command = Login;
    p.text = user;
    p.secret = password;
    return enqueue(p);
}

int FtpClient::close()
{
    Pending p;
    p.command = Close;
    return enqueue(p);
}

int FtpClient::list(const QString &dir)
{
    Pending p;
    p.command = List;
    p.text = dir;
    return enqueue(p);
}

int FtpClient::cd(const QString &dir)
{
    Pending p;
    p.command = Cd;
    p.text = dir;
    return enqueue(p);
}

int FtpClient::get(const QByteArray &file, QIODevice *device, TransferType)
{
    Pending p;
    p.command = Get;
    p.file = file;
    p.device = device;
    return enqueue(p);
}

int FtpClient::put(QIODevice *device, const QString &file, TransferType)
{
    Pending p;
    p.command = Put;
    p.file = file.toUtf8();
    p.device = device;
    // The device is read to its end here, on its owner's thread. It must be open before the call,
    // and the whole file is held in memory.
    if (device && device->isReadable())
        p.payload = device->readAll();
    return enqueue(p);
}

void FtpClient::abort()
{
    m_queue.clear();
    // With ids 1 to 4 given out, m_nextId is 5: those four are aborted, and the next command runs
    // normally. Dropped commands send no commandFinished().
    m_worker->abortBelow = m_nextId;
}

void FtpClient::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

namespace {
// "b" in folder "a" gives "a/b", while "/b" replaces the folder. From the login folder "b" stays
// relative.
QString joinFolder(const QString &current, const QString &dir)
{
    if (dir.startsWith(QLatin1Char('/')))
        return dir;
    if (current.isEmpty())
        return dir;
    return current + QLatin1Char('/') + dir;
}
// An empty folder stays empty: a lone "/" in front of the name would make the path absolute.
QString folderPrefix(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
}

void FtpClient::startNext()
{
    if (m_busy || m_queue.isEmpty())
        return;
    m_current = m_queue.dequeue();
    m_busy = true;
    emit commandStarted(m_current.id);
    const Pending &c = m_current;
    switch (c.command) {
    case ConnectToHost: {
        setState(HostLookup);
        m_host = c.text;
        m_folder.clear();
        m_port = c.port;
        const QHostAddress literal(c.text);
        if (!literal.isNull()) {
            // An address needs no lookup, so commandFinished() is emitted within this call. The
            // function must return at once, since m_current, which c refers to, has been reset.
            onWorkerFinished(c.id, NoError, QString());
            return;
        }
        // The id is copied because the answer comes later. With this as context the lambda is not
        // called once the client is gone.
        const int id = c.id;
        QHostInfo::lookupHost(c.text, this, [this, id](const QHostInfo &info) {
            if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
                onWorkerFinished(id, HostNotFound, QStringLiteral("Host %1 not found").arg(m_host));
            else
                onWorkerFinished(id, NoError, QString());
        });
        return;
    }
    case Login:
        setState(Connecting);
        break;
    case Close:
        setState(Closing);
        break;
    default:
        break;
    }
    // A cd sends the joined folder for checking, but m_folder changes after its success. The
    // folder of a list applies to that one command.
    QString folder = m_folder;
    if (c.command == Cd)
        folder = joinFolder(m_folder, c.text);
    else if (c.command == List && !c.text.isEmpty())
        folder = joinFolder(m_folder, c.text);
    const bool transfer = c.command == Get || c.command == Put;
    // A file given with a folder of its own is taken as it is.
    const QString prefix = c.file.startsWith('/') ? QString() : folderPrefix(folder);
    // The call is matched by name and argument types at run time. A change to the signature of
    // run() must be repeated here, or no completion comes back.
    QMetaObject::invokeMethod(m_worker, "run", Qt::QueuedConnection, Q_ARG(int, c.id), Q_ARG(int, int(c.command)),
                              Q_ARG(QString, m_host), Q_ARG(int, m_port), Q_ARG(QString, c.text),
                              Q_ARG(QString, c.secret), Q_ARG(QString, transfer ? prefix : folder),
                              Q_ARG(QByteArray, c.file), Q_ARG(QByteArray, c.payload));
    m_current.secret.clear();
}

void FtpClient::onWorkerData(const QByteArray &data)
{
    if (m_current.command == Get && m_current.device)
        m_current.device->write(data);
}

void FtpClient::onWorkerFinished(int id, int error, const QString &text)
{
    // After a completion m_current holds id 0, so a late result for an earlier command is ignored.
    if (id != m_current.id)
        return;
    const Command command = m_current.command;
    m_error = Error(error);
    m_errorString = text;
    if (error == NoError) {
        switch (command) {
        case ConnectToHost:
            setState(Connected);
            break;
        case Login:
            setState(LoggedIn);
            break;
        case Cd:
            m_folder = joinFolder(m_folder, m_current.text);
            break;
        case Close:
            setState(Unconnected);
            break;
        default:
            break;
        }
    } else if (command == ConnectToHost || command == Login || error == NotConnected || command == Close) {
        // A failed cd, get or put that kept its connection leaves the state as it is, so the
        // session can go on.
        setState(Unconnected);
    }
    m_busy = false;
    m_current = Pending();
    // Id and command are kept while commandFinished() is emitted, so that a slot can ask
    // currentCommand() what has ended.
    m_current.id = id;
    m_current.command = command;
    if (error != NoError)
        m_queue.clear(); // as QFtp: a failed command drops the ones queued behind it
    // A slot may delete the client; its members must not be touched after that.
    QPointer<FtpClient> alive(this);
    emit commandFinished(id, error != NoError);
    if (!alive)
        return;
    m_current = Pending();
    // Commands queued by the slots above count as well, so done() waits until nothing is left.
    if (m_queue.isEmpty())
        emit done(error != NoError);
    else
        startNext();
}

#include "ftpclient.moc"
