#pragma once

#include <QString>

// Every fixed location of the machine ("/home/pc/ZELVO", "/media", "/etc/machine-info",
// "/dev/bus/usb", ...) is reached through Locations::path(). In production the root is "/",
// so the path comes back unchanged; tests, the board simulator and the panel simulator set a
// sandbox folder as root and every fixed location lands inside it.
class Locations
{
public:
    // The root that absolute machine paths are placed under. "/" in production.
    static QString root();
    static void setRoot(const QString &root);

    // Maps an absolute machine path ("/home/pc/ZELVO/LOG") to where it lives under the root.
    // Relative paths are returned unchanged.
    static QString path(const QString &machinePath);

    // Short-hands for the locations every part of both programs uses.
    static QString home();   // "/home/pc"
    static QString zelvo();  // "/home/pc/ZELVO"
    static QString logDir(); // "/home/pc/ZELVO/LOG"
};
