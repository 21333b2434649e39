#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class MainWindow;
class QTextStream;

// Watches a headless sale and writes a PNG of every new screen it passes: each page that comes
// on top, and on the dispensing pages each new step of the cup and of its text ("sale-NN-..."
// in the shots folder).
class SaleWatch : public QObject
{
    Q_OBJECT
public:
    SaleWatch(MainWindow &window, const QString &shotsFolder, QTextStream &out, QObject *parent = nullptr);
    void start() { m_poll.start(); }
    void stop() { m_poll.stop(); }
    int shots() const { return m_count; }
    // The pages that came on top, in order ("3 4 11 30 3").
    QString pages() const { return m_pages.trimmed(); }

private:
    void look();
    QString screen(int *page) const;

    MainWindow &m_window;
    QString m_folder;
    QTextStream &m_out;
    QTimer m_poll;
    QString m_last;
    int m_lastPage = -1;
    int m_count = 0;
    QString m_pages;
};
