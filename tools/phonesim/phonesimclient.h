#pragma once

#include "phonesimframe.h"

#include <QList>
#include <QObject>
#include <QString>

class QLocalSocket;
class QTimer;

// A phone app in software: connects to the panel's development transport (a local socket)
// and sends what the app's buttons send: pointer moves, taps, keypad keys. Every answer of
// the panel is read back: the state reply (keypad kind and the code typed so far) or the
// short reply. Like the app, it sends a message only once the previous one was answered:
// the panel finds frames by counting, and two frames that arrive together are both lost.
class PhoneSimClient : public QObject
{
    Q_OBJECT
public:
    // The socket name the panel simulator listens on unless told otherwise.
    static const QString kDefaultSocket;

    struct State
    {
        int keypadKind = 0;   // 1 no code entry, 2 letters A and B, 3 one implied letter
        QString code;         // the code typed so far, blanks trimmed
    };

    explicit PhoneSimClient(QObject *parent = nullptr);
    ~PhoneSimClient() override;

    bool connectTo(const QString &socketName, int waitMs = 3000);
    void disconnectFromPanel();
    bool isConnected() const;
    QString errorString() const;

    void move(int x, int y);
    void tap();
    void pointerBack();
    // A keypad key: its code, then the "no key" code 0, so that the same key can follow.
    void key(int code);
    // Types a code ("A37", "B05", "12"): letters A and B and digits become their keys.
    // False (nothing sent) for any other character.
    bool typeCode(const QString &code);
    // Asks for the state without changing anything (a sub-command the panel only answers).
    void askState();

    // Sends one raw remote-control message.
    void sendMessage(int subCommand, int keyCode = 0, int x = 0, int y = 0);

    State lastState() const { return m_state; }
    // Messages not yet sent because an earlier one waits for its answer.
    int queued() const { return m_queue.size(); }
    int replies() const { return m_replies; }
    // Key codes of the phone's keypad.
    static int keyFor(QChar c);

signals:
    void stateReceived(const PhoneSimClient::State &state);
    void shortReplyReceived();
    void disconnected();

private:
    void readReplies();
    void sendNext();

    // An answer that never comes does not hold the queue for good.
    static constexpr int kAnswerWaitMs = 2000;

    QLocalSocket *m_socket = nullptr;
    PhoneSimFrame m_frames;
    State m_state;
    int m_replies = 0;
    QList<QByteArray> m_queue;
    bool m_awaiting = false;
    QTimer *m_answerWait = nullptr;
};

Q_DECLARE_METATYPE(PhoneSimClient::State)
