#pragma once

#include <QWidget>

// The remote-management form over SFTP. Not built yet: every call is noted with NeighbourCalls
// and does nothing else.
class sFtpForm : public QWidget
{
    Q_OBJECT
public:
    explicit sFtpForm(QWidget *parent = nullptr);
    ~sFtpForm() override;
    bool isFTP();
    void setErogazione(bool on);
    void setOnAlarm(bool on);

public slots:
    void ShowMe();
    void openSeriale();
};
