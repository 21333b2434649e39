#pragma once

#include <QWidget>

// The update form of the application codes JQV7114 and JQV7123. Not built yet: every call is noted with NeighbourCalls
// and does nothing else.
class UpdateJQV7114 : public QWidget
{
    Q_OBJECT
public:
    explicit UpdateJQV7114(QWidget *parent = nullptr);
    ~UpdateJQV7114() override;
};
