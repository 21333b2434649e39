#pragma once

#include <QStringList>

// The rolling logs' rows and row counts (frontend/machine/mainwindow_logs.cpp).
struct LogState
{
    QStringList *logRows = nullptr;
    QStringList *logRowsDis = nullptr;
    int logRowCount = 0;
    int logRowCountDis = 0;

    void reset();   // start values; the lists are made once, then emptied
    void release(); // frees the lists

    template <typename A, typename B, typename F>
    static void forEachList(A &a, B &b, F f)
    {
        f(a.logRows, b.logRows);
        f(a.logRowsDis, b.logRowsDis);
    }
};
