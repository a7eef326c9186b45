#include "varnock/window/window_font.h"

#include <QStringList>

namespace varnock {

// The fields are 19 to 21 pixels tall and a thickness field 41 wide, so the font must be
// small and narrow: "0.00042" has to fit whole in a thickness field, "Pre-Preg" beside the
// arrow of a combo box and the low-copper warning in two lines of the message field. Arial
// and its metric twins do at 11 pixels, a little condensed; the size is in device-independent
// pixels so that it scales with the rest of the window. Liberation Sans, Arial's metric twin,
// is named first: where it is installed the desktop maps Arial to it anyway, and naming it
// spares a fallback search at every start.
QFont window_font() {
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                 QStringLiteral("Helvetica"), QStringLiteral("Arimo"),
                                 QStringLiteral("Nimbus Sans")});
    font.setPixelSize(11);
    font.setStretch(90);
    return font;
}

} // namespace varnock
