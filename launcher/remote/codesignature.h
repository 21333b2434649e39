#pragma once

#include <QString>

// Downloaded programs, update packages and firmware run as root, so they are installed only
// with a detached Ed25519 signature "name.sig" (the 64 raw bytes `openssl pkeyutl -sign
// -rawin` writes) made with the private key whose public half (PEM) the launcher setting
// "remote/signingKey" in LaunchGuardian.ini names. With no key configured, a file that came
// over SFTP (whose server proved itself with its host key) is accepted and one that came
// over FTP refused; either way the decision is logged.
class CodeSignature
{
public:
    struct Decision
    {
        bool accepted = false;
        QString logLine; // always set: why the file was accepted or refused
    };

    // The configured public key's path under the locations root; empty when none is set.
    static QString publicKeyPath();

    // The install decision for `file`, its signature being `file` + ".sig".
    static Decision check(const QString &file, bool overSftp);

    // Whether signature is a good Ed25519 signature of file's content under the PEM public key
    // at keyPath. error gets the reason when it is not.
    static bool verify(const QString &file, const QString &signature, const QString &keyPath, QString *error);
};
