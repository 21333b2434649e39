#pragma once

#include <QWidget>

// The update form of the application codes JQV7112 and JQV7113. Not built yet: every call is noted with NeighbourCalls
// and does nothing else.
class UpdateJQV7113 : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateJQV7113(QWidget *parent = nullptr);
    ~UpdateJQV7113() override;

public slots:
    void closeMe();
};
