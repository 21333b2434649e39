#pragma once



// The phone app and Bluetooth: who is connected and which transports are on.
struct PhoneState
{
    bool phoneConnected = false;
    bool bleClient = false;
    bool remoteTouch = false;
    int lastPhoneKey = 0;
    bool btRfcommOn = false;
    bool btBleOn = false;
    bool btAdapterOn = false;

    void reset(); // start values
};
