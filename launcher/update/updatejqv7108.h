#pragma once

#include <QWidget>

// The update form of the application code JQV7108. Not built yet: every call is noted with NeighbourCalls
// and does nothing else.
class UpdateJQV7108 : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateJQV7108(QWidget *parent = nullptr);
    ~UpdateJQV7108() override;

public slots:
    void closeUSB();
};
