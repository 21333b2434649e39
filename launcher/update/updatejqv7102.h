#pragma once

#include <QWidget>

// The update form of the application codes JQV7101 and JQV7102. Not built yet: every call is noted with NeighbourCalls
// and does nothing else.
class UpdateJQV7102 : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateJQV7102(QWidget *parent = nullptr);
    ~UpdateJQV7102() override;

public slots:
    void closeUSB();
};
