// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/GeneralPage.h"

#include "dialogs/GrownTemplate.h"
#include "platform/CarrierProbe.h"
#include "platform/ui/ModalUi.h"
#include "program/Program.h"
#include "res/ids/ControlIds.h"
#include "settings/GeneralKeys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <vector>

namespace lm {
namespace {

using S = Options;
using K = ControlKind;
using C = ControlTemplate;

constexpr int kCaptureNameLength = static_cast<int>(kCaptureNameBytes);
constexpr int kDeviceLength = static_cast<int>(kDeviceNameBytes);
constexpr int kInterfaceLength = static_cast<int>(kLinkInterfaceBytes);
constexpr int kCarrierFromDeviceMode = 0;
constexpr int kCarrierFromUartMode = 1;
constexpr std::array kComButtons{ids::kCom1, ids::kCom2, ids::kCom3, ids::kCom4};
static_assert(kComButtons.size() == kComDeviceFields.size());

// Below the template's 93 units: where the carrier is read from, and what the page found.
constexpr int kGrownHeight = 194;
constexpr std::array kCarrierRows{
    C{ids::kNoId, K::EtchedLine, "", 6, 92, 175, 1},
    C{ids::kCarrierSourceLabel, K::LeftStatic, "Carrier &Read From:", 6, 97, 60, 8},
    C{ids::kCarrierFromDevice, K::AutoRadioButton, "Modem &Lines", 68, 96, 52, 10, kGroupStart},
    C{ids::kCarrierFromUart, K::AutoRadioButton, "&UART Register", 122, 96, 59, 10},
    C{ids::kCarrierFromLink, K::AutoRadioButton, "&Network Link", 68, 108, 60, 10},
    C{ids::kComDeviceLabel, K::LeftStatic, "COM &Device:", 6, 123, 44, 8},
    C{ids::kComDevice, K::Edit, "", 52, 121, 129, 12, kNoStyle, kDeviceLength},
    C{ids::kLinkInterfaceLabel, K::LeftStatic, "&Interface:", 6, 137, 44, 8},
    C{ids::kLinkInterface, K::Edit, "", 52, 135, 60, 12, kNoStyle, kInterfaceLength},
    C{ids::kCarrierStatus, K::LeftStatic, "", 6, 150, 175, 40, kNoStyle, 0, "Carrier Source Status"},
};

ConfigRows generalRows() {
    const std::vector<int> deviceOn{ids::kModeAuto, ids::kCarrierFromDevice};
    ConfigRows rows{
        bindRadio<S>(ids::kModeManual, &S::mode, RadioMap::Inverted),
        bindRadio<S>(ids::kCom1, &S::port, RadioMap::Offset, 1, {ids::kModeAuto}),
        bindFlag<S>(ids::kCaptureEnable, &S::captureClipboard),
        bindFlag<S>(ids::kCaptureWhileTiming, &S::captureOnlyWithCarrier, {ids::kCaptureEnable}),
        bindControl<S>(ids::kCaptureFileLabel, {ids::kCaptureEnable}),
        bindControl<S>(ids::kCaptureBrowse, {ids::kCaptureEnable}),
        bindText<S>(ids::kCaptureFile, &S::captureFile, kCaptureNameLength, {ids::kCaptureEnable}),
        bindControl<S>(ids::kCarrierSourceLabel, {ids::kModeAuto}),
        bindRadio<S>(ids::kCarrierFromDevice, &S::carrierMode, RadioMap::Index, 0, {ids::kModeAuto}),
        bindControl<S>(ids::kComDeviceLabel, deviceOn),
        bindControl<S>(ids::kLinkInterfaceLabel, {ids::kModeAuto, ids::kCarrierFromLink}),
        bindText<S>(ids::kLinkInterface, &S::linkInterface, kInterfaceLength, {ids::kModeAuto, ids::kCarrierFromLink}),
    };
    // One field shows the device of the COM port chosen.
    for (std::size_t port = 0; port < kComButtons.size(); ++port) {
        rows.push_back(whileChecked(
            kComButtons[port], bindText<S>(ids::kComDevice, kComDeviceFields[port], kDeviceLength, deviceOn)));
    }
    return rows;
}

// What the device field says of the port it belongs to; empty while no port is chosen.
QString deviceDescription(int portIndex) {
    return portIndex >= 0 ? QStringLiteral("The device of COM%1").arg(portIndex + 1) : QString();
}

// What to do about a source that cannot be read, by the way it is read.
QString carrierHint(int carrierMode) {
    if (carrierMode == kLinkCarrierMode) {
        return QStringLiteral(
            "Name the link's network interface in \u201CInterface\u201D as the system lists it "
            "(ip link): ppp0, wwan0, usb0, tun0...");
    }
    if (carrierMode == kCarrierFromUartMode) {
        return QStringLiteral(
            "Reading the UART register takes root or CAP_SYS_RAWIO, and a USB modem has none: choose "
            "\u201CModem Lines\u201D instead.");
    }
    return QStringLiteral(
        "Name the modem's device in \u201CCOM Device\u201D (a USB modem: /dev/ttyACM0 or /dev/ttyUSB0) and let "
        "this user read it (often the group dialout).");
}

}  // namespace

const DialogTemplate& GeneralPage::pageTemplate() {
    static const GrownTemplate grown(ids::kConfigGeneralPage, kGrownHeight, kCarrierRows);
    return grown.get();
}

GeneralPage::GeneralPage(PropertySheet& sheet, ConfigContext& context)
    : ConfigPage(sheet, pageTemplate(), context, generalRows(),
                 {ids::kCom1, ids::kCom2, ids::kCom3, ids::kCom4, ids::kCaptureFile, ids::kCaptureBrowse,
                  ids::kCaptureWhileTiming}) {
    // A click on the mode already chosen sets the COM buttons again too.
    onClicked(ids::kModeManual, [this] { setEnabled({ids::kCom1, ids::kCom2, ids::kCom3, ids::kCom4}, false); });
    onClicked(ids::kModeAuto, [this] { setEnabled({ids::kCom1, ids::kCom2, ids::kCom3, ids::kCom4}, true); });
    onClicked(ids::kCaptureBrowse, [this] { chooseCaptureFile(); });

    button(ids::kCarrierFromDevice)
        ->setAccessibleDescription(
            QStringLiteral("The carrier is read from the modem status lines of the COM port's device"));
    button(ids::kCarrierFromUart)
        ->setAccessibleDescription(
            QStringLiteral("The carrier is read from the UART's modem status register through the I/O-port device"));
    button(ids::kCarrierFromLink)
        ->setAccessibleDescription(
            QStringLiteral("The carrier is the link state of a network interface, such as ppp0"));
    edit(ids::kComDevice)->setPlaceholderText(QStringLiteral("the port's own device"));
    page_.controlAs<QLabel>(ids::kCarrierStatus)->setTextInteractionFlags(Qt::TextSelectableByMouse);

    edit(ids::kComDevice)->setAccessibleDescription(deviceDescription(checkedIndex(ids::kCom1)));
    if (QButtonGroup* ports = button(ids::kCom1)->group()) {
        // After the binding has shown the port's device in the field.
        QObject::connect(ports, &QButtonGroup::idToggled, &page_, [this](int index, bool checked) {
            if (!checked) return;
            edit(ids::kComDevice)->setAccessibleDescription(deviceDescription(index));
            refreshCarrierStatus();
        });
    }
    for (int id : {ids::kModeAuto, ids::kCarrierFromDevice, ids::kCarrierFromUart, ids::kCarrierFromLink}) {
        QObject::connect(button(id), &QAbstractButton::toggled, &page_, [this] { refreshCarrierStatus(); });
    }
    // A device is opened to check it, so its path is checked whole, once the field is left; an
    // interface's name only names a file to read.
    QObject::connect(edit(ids::kComDevice), &QLineEdit::editingFinished, &page_, [this] { refreshCarrierStatus(); });
    QObject::connect(edit(ids::kLinkInterface), &QLineEdit::textEdited, &page_, [this] { refreshCarrierStatus(); });
}

void GeneralPage::firstDisplay() {
    // Only now does the capture-only box ask for automatic detection too; afterwards it follows
    // the capture box alone.
    setEnabled(
        {ids::kCaptureWhileTiming}, button(ids::kCaptureEnable)->isChecked() && button(ids::kModeAuto)->isChecked());
    refreshCarrierStatus();
}

bool GeneralPage::leave() {
    if (!ConfigPage::leave()) return false;
    // An empty name is the default file, as the help says; the field keeps what was typed.
    if (context_.values.captureFile.empty()) {
        context_.values.captureFile = context_.program.settingsFile().defaultCaptureFile();
    }
    return true;
}

void GeneralPage::chooseCaptureFile() {
    const OpenFileRequest request{QStringLiteral("Clipboard Capture File Name"),
                                  QStringLiteral("*.TXT"),
                                  {QStringLiteral("Text Files (*.TXT)"), QStringLiteral("All Files (*.*)")},
                                  QStringLiteral("TXT")};
    if (const std::optional<QString> chosen = context_.modal.chooseOpenFile(request)) {
        edit(ids::kCaptureFile)->setText(*chosen);
    }
}

int GeneralPage::checkedIndex(int firstId) const {
    const QButtonGroup* group = button(firstId)->group();
    return group ? group->checkedId() : -1;
}

QString GeneralPage::carrierStatus() const {
    if (!button(ids::kModeAuto)->isChecked()) return {};
    const int mode = checkedIndex(ids::kCarrierFromDevice);
    const int port = checkedIndex(ids::kCom1);
    if (port < 0 && mode != kLinkCarrierMode) return QStringLiteral("Choose the COM port whose carrier is read.");
    if (mode != kCarrierFromDeviceMode && mode != kCarrierFromUartMode && mode != kLinkCarrierMode) {
        return QStringLiteral(
            "Choose where the carrier is read from: the modem lines, the UART register or a network link.");
    }
    const bool link = mode == kLinkCarrierMode;
    const std::string source = edit(link ? ids::kLinkInterface : ids::kComDevice)->text().toStdString();
    // The probe's own words send the user to the settings file; the field is on this page.
    if (link && source.empty()) {
        return QStringLiteral("No network interface is named for the carrier. ") + carrierHint(mode);
    }
    const std::string failure = context_.probe.checkSource(mode, port, source);
    if (failure.empty()) {
        return link ? QStringLiteral("The link state of %1 can be read.").arg(QString::fromStdString(source))
                    : QStringLiteral("The carrier of COM%1 can be read.").arg(port + 1);
    }
    return QString::fromStdString(failure) + QLatin1Char(' ') + carrierHint(mode);
}

void GeneralPage::refreshCarrierStatus() {
    auto* status = page_.controlAs<QLabel>(ids::kCarrierStatus);
    const QString text = carrierStatus();
    status->setText(text);
    status->setAccessibleDescription(text);
}

}  // namespace lm
