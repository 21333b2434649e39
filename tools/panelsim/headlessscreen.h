#pragma once

#include <QObject>
#include <QSize>

class QWidget;

// The screen of a headless run. Qt's offscreen screen is 800 x 600: a view put up full-screen
// there shows the panel scaled to 0.3125 and centred, the pages hold their pictures at that
// scale (every picture drawn from them is soft) and a finger at a panel point goes through
// that scale. Here each full-screen view the front end puts up (the window's, a technician
// form's) leaves full-screen mode and takes the run's screen from the top-left corner, as the
// machine's screen shows it: the panel's 1080 x 1920, or the machine screen --screen names.
class HeadlessScreen : public QObject
{
public:
    explicit HeadlessScreen(const QSize &size, QObject *parent = nullptr);

    QSize size() const { return m_size; }
    // Puts a view on the run's screen now (the window's view, before the pages are built).
    void place(QWidget *view) const;
    // From now on, every view that is shown full-screen is put on the run's screen as it shows
    // (the technician forms open their own).
    void follow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSize m_size;
};
