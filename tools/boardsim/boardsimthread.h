#pragma once

#include "boardsim.h"

#include <QThread>
#include <type_traits>

// A BoardSim on a thread of its own, for callers that block their thread while they wait
// for the board (the synchronous transfer of flash programming). Every access to the board
// goes through call(), which runs on the board's thread and waits for it.
class BoardSimThread
{
public:
    BoardSimThread();
    ~BoardSimThread();
    BoardSimThread(const BoardSimThread &) = delete;
    BoardSimThread &operator=(const BoardSimThread &) = delete;

    bool isStarted() const { return m_started; }
    QString portPath() const { return m_path; }
    // For connecting to the board's signals (the connections are queued).
    BoardSim *board() const { return m_board; }

    template <typename F>
    auto call(F f) -> std::invoke_result_t<F, BoardSim &>
    {
        using R = std::invoke_result_t<F, BoardSim &>;
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(m_board, [&] { f(*m_board); }, Qt::BlockingQueuedConnection);
        } else {
            R result{};
            QMetaObject::invokeMethod(m_board, [&] { result = f(*m_board); },
                                      Qt::BlockingQueuedConnection);
            return result;
        }
    }

private:
    QThread m_thread;
    BoardSim *m_board = nullptr;
    bool m_started = false;
    QString m_path;
};
