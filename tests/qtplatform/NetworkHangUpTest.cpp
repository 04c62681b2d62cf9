// SPDX-License-Identifier: GPL-3.0-or-later
// Ending a network link through stand-ins for NetworkManager and ModemManager on a bus of the
// test's own (tests/dbus/fake_network.py).
#include "platform/qt/NetworkHangUp.h"

#include "tests/qtplatform/PrivateBus.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lm {
namespace {

struct NetworkCase {
    const char* name;
    QStringList services;  // what the stand-in manages
    const char* interfaceName;
    std::vector<std::pair<const char*, const char*>> calls;  // kind and interface, in order
    std::string failure;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const NetworkCase& c, std::ostream* out) { *out << c.name; }

class NetworkHangUpTest : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(NetworkHangUpTest, AsksNetworkManagerThenModemManager) {
    const NetworkCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString record = dir.filePath("record.jsonl");
    test::PrivateBus bus(QStringLiteral("linkmeter-network-test"));
    ASSERT_TRUE(bus.start()) << bus.errors().toStdString();
    ASSERT_TRUE(bus.startService(QStringLiteral(LINKMETER_FAKE_NETWORK), QStringList{record} + c.services))
        << bus.errors().toStdString();

    NetworkHangUp hangUp(bus.connection());
    std::optional<std::string> answer;
    // The answer may come from the event loop after the call has returned. The optional keeps "not
    // answered yet" apart from an empty text, which is the answer on success.
    hangUp.hangUp({2, 0, c.interfaceName}, [&answer](const std::string& failure) { answer = failure; });
    ASSERT_TRUE(test::processEventsUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.failure);
    std::vector<std::pair<std::string, std::string>> calls;
    for (const QJsonObject& call : test::records(record)) {
        calls.emplace_back(call["kind"].toString().toStdString(), call["iface"].toString().toStdString());
        if (call["kind"] == QStringLiteral("SimpleDisconnect")) {
            EXPECT_EQ(call["bearer"].toString(), "/") << "every bearer";
        }
    }
    std::vector<std::pair<std::string, std::string>> expected;
    // The row's C strings become std::string so that EXPECT_EQ compares characters and not
    // pointers; the vectors must agree in order and length as well.
    for (const auto& [kind, iface] : c.calls) expected.emplace_back(kind, iface);
    EXPECT_EQ(calls, expected);
}

// ModemManager is asked after NetworkManager has failed to give a device. With eth0 as device and
// wwan0 as modem, wwan0 goes on to SimpleDisconnect, while usb0 matches neither: the record ends
// after GetDeviceByIpIface and the failure names both reasons.
INSTANTIATE_TEST_SUITE_P(
    Services, NetworkHangUpTest,
    ::testing::Values(NetworkCase{"a device of NetworkManager",
                                  {"--device", "ppp0", "--modem", "ppp0"},
                                  "ppp0",
                                  {{"GetDeviceByIpIface", "ppp0"}, {"Disconnect", "ppp0"}},
                                  ""},
                      NetworkCase{"a modem of ModemManager",
                                  {"--device", "eth0", "--modem", "wwan0"},
                                  "wwan0",
                                  {{"GetDeviceByIpIface", "wwan0"}, {"SimpleDisconnect", "wwan0"}},
                                  ""},
                      NetworkCase{"no NetworkManager",
                                  {"--no-network-manager", "--modem", "wwan0"},
                                  "wwan0",
                                  {{"SimpleDisconnect", "wwan0"}},
                                  ""},
                      NetworkCase{
                          "neither knows it",
                          {"--device", "eth0", "--modem", "wwan0"},
                          "usb0",
                          {{"GetDeviceByIpIface", "usb0"}},
                          "The link usb0 cannot be ended: NetworkManager: No device found for the requested iface; "
                          "ModemManager: no modem has the port usb0."}));

TEST(NetworkHangUp, WithoutABusOrAnInterfaceNothingIsAsked) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QStringLiteral("linkmeter-no-system-bus");
    NetworkHangUp hangUp(QDBusConnection::connectToBus(QStringLiteral("unix:path=") + dir.filePath("none"), name));
    std::vector<std::string> answers;
    const auto keep = [&answers](const std::string& failure) { answers.push_back(failure); };
    hangUp.hangUp({2, 0, ""}, keep);
    hangUp.hangUp({2, 0, "ppp0"}, keep);
    // No event loop ran between the calls and this check, so both answers must have come from
    // within hangUp itself. The check also guards the indexing below.
    ASSERT_EQ(answers.size(), 2u) << "answered at once";
    EXPECT_EQ(answers[0], "No network interface is named whose link could be ended.");
    // rfind with position 0 can match at the start alone, which makes this a prefix test; the text
    // in the parenthesis is left open.
    EXPECT_EQ(answers[1].rfind("The link ppp0 cannot be ended: the system bus cannot be reached (", 0), 0u)
        << answers[1];
    QDBusConnection::disconnectFromBus(name);
}

}  // namespace
}  // namespace lm
