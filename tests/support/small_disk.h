#pragma once

// A file system of 64 KiB mounted over a folder for as long as it lives: filled up, it is the
// full disk that a save must survive. Mounting it needs root on Linux, as CI has.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include <utility>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

class SmallDisk {
public:
    explicit SmallDisk(QString folder) : folder_(std::move(folder)) {
#ifdef Q_OS_LINUX
        if (::geteuid() != 0) {
            unavailable_ = QStringLiteral("Mounting the small file system needs root.");
            return;
        }
        mounted_ =
            QDir().mkpath(folder_) &&
            QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder_}) == 0;
        if (!mounted_) {
            unavailable_ = QStringLiteral("mount -t tmpfs did not succeed here.");
        }
#else
        unavailable_ = QStringLiteral("The full disk is a small tmpfs, which only Linux mounts.");
#endif
    }
    ~SmallDisk() {
        if (mounted_) {
            QProcess::execute("umount", {folder_});
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Why there is no small disk here; empty when it is mounted.
    const QString& unavailable() const {
        return unavailable_;
    }

    // Writes into `name` until the file system takes no more.
    bool fill(const QString& name) const {
        QFile file(QDir(folder_).filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return false;
        }
        const QByteArray block(4096, 'x');
        for (int i = 0; i < 1000; ++i) {
            if (file.write(block) != block.size()) {
                return true;
            }
        }
        return false;
    }

private:
    QString folder_;
    QString unavailable_;
    bool mounted_ = false;
};
