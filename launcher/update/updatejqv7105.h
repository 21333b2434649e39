#pragma once

#include <QWidget>

// The update form of the application code JQV7105. Not built yet: every call is noted with NeighbourCalls
// and does nothing else.
class UpdateJQV7105 : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateJQV7105(QWidget *parent = nullptr);
    ~UpdateJQV7105() override;

public slots:
    void closeUSB();
};
