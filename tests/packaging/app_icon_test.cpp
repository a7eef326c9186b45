// The icon compiled into the program: every size is there, drawn at its own size, and the
// window's icon picks the matching picture rather than scaling another.
#include "varnock/icon/app_icon.h"

#include <QFile>
#include <QImage>
#include <QTest>

class AppIconTest : public QObject {
    Q_OBJECT

private slots:
    void id_names_the_desktop_files() { QCOMPARE(varnock::app_id(), "org.varnock.Varnock"); }

    void each_size_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128}) {
            QTest::addRow("%dpx", size) << size;
        }
    }

    void each_size() {
        QFETCH(int, size);
        const QString path = QStringLiteral(":/icons/%1/org.varnock.Varnock.png").arg(size);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QImage picture(path);
        QCOMPARE(picture.size(), QSize(size, size));
        QVERIFY(picture.hasAlphaChannel());

        const QIcon icon = varnock::app_icon();
        QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        const QImage drawn = icon.pixmap(QSize(size, size)).toImage();
        // Compared premultiplied, as the pixmap holds it, so that translucent edges match.
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
};

QTEST_MAIN(AppIconTest)
#include "app_icon_test.moc"
