#pragma once

#include <QWidget>

// The update form of the application code JQV7104. Not built yet: every call is noted with NeighbourCalls
// and does nothing else.
class UpdateJQV7104 : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateJQV7104(QWidget *parent = nullptr);
    ~UpdateJQV7104() override;

public slots:
    void copyFileQMZExt();
    void closeMe();
};
