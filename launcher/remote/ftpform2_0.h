#pragma once

#include <QWidget>

// The remote-management form over FTP. Not built yet: every call is noted with NeighbourCalls
// and does nothing else.
class FtpForm2_0 : public QWidget
{
    Q_OBJECT
public:
    explicit FtpForm2_0(QWidget *parent = nullptr);
    ~FtpForm2_0() override;
    bool isFTP();
    void setErogazione(bool on);
    void setOnAlarm(bool on);

public slots:
    void ShowMe();
    void openSeriale();
};
