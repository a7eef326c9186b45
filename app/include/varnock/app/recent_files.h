#pragma once

#include <QString>
#include <QStringList>

namespace varnock {

// File > Open Recent: the files last opened or saved, newest first, kept in the user's
// settings so that they are there in the next run.
class RecentFiles {
public:
    static constexpr int most = 8;

    QStringList files() const;
    // Puts the file first, once.
    void add(const QString& path);
    void remove(const QString& path);
    void clear();

private:
    void store(const QStringList& files);
};

} // namespace varnock
