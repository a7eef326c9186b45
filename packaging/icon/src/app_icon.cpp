#include "varnock/icon/app_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <cstddef>

namespace varnock {

namespace {

// The sizes compiled in; larger ones come from the icon theme.
constexpr std::array sizes{16, 24, 32, 48, 64, 128};

// Hands out the compiled-in pictures, each decoded the first time its size is asked for. Some
// platforms take the window's icon from the desktop entry and never ask, others ask for one or
// two sizes; filling a QIcon with addFile would decode all six at every start.
class AppIconEngine : public QIconEngine {
public:
    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> list;
        for (const int size : sizes) {
            list.append(QSize(size, size));
        }
        return list;
    }

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int side = sizes[fitting(size)];
        return QSize(side, side).boundedTo(size);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const std::size_t i = fitting(size);
        if (pictures_[i].isNull()) {
            pictures_[i] = QPixmap(QStringLiteral(":/icons/%1/%2.png").arg(sizes[i]).arg(app_id()));
        }
        const QPixmap& picture = pictures_[i];
        return picture.size() == size
                   ? picture
                   : picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QIconEngine* clone() const override { return new AppIconEngine(*this); }

private:
    // The smallest picture at least as large as asked for, else the largest: shrinking keeps
    // the drawing sharp where enlarging blurs it.
    static std::size_t fitting(const QSize& size) {
        const int side = qMax(size.width(), size.height());
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (sizes[i] >= side) {
                return i;
            }
        }
        return sizes.size() - 1;
    }

    std::array<QPixmap, sizes.size()> pictures_;
};

} // namespace

QString app_id() {
    return QStringLiteral(VARNOCK_APP_ID);
}

QIcon app_icon() {
    return QIcon(new AppIconEngine);
}

} // namespace varnock
