#include "boardsimthread.h"

#include <QCoreApplication>

BoardSimThread::BoardSimThread()
{
    m_board = new BoardSim;
    m_started = m_board->start();
    m_path = m_board->portPath();
    m_thread.setObjectName(QStringLiteral("boardsim"));
    m_board->moveToThread(&m_thread);
    m_thread.start();
}

BoardSimThread::~BoardSimThread()
{
    // Bring the board back to this thread so it can be destroyed here once its thread ends.
    QThread *home = QThread::currentThread();
    call([home](BoardSim &b) { b.moveToThread(home); });
    m_thread.quit();
    m_thread.wait();
    delete m_board;
}
