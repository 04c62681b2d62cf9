// SPDX-License-Identifier: GPL-3.0-or-later
// The window over the network-link carrier source, reading a directory laid out like the
// kernel's network class directory.
#include "platform/CarrierModeProbe.h"
#include "platform/posix/LinkCarrierProbe.h"
#include "tests/ui/MainWindowFixture.h"

#include <QDir>

#include <algorithm>

namespace lm {
namespace {

class LinkCarrierNotice : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(net_.isValid());
    }
    // Automatic mode on the link of ppp0, the carrier's drop leaving the window open.
    void startOnPpp0(const std::string& interfaceLine = "LinkInterface=ppp0\n") {
        writeSettings(settingsText("Mode=0\nCarrierMode=2\n" + interfaceLine + "CDExit=0\n", {"Alpha"}));
        program = std::make_unique<Program>(Program::Services{counter, clock, modeProbe_, sound, regional},
                                            SettingsFile::forExecutable(executablePath()));
        linkProbe_.followInterface(program->options().linkInterface);
        window = std::make_unique<MainWindow>(
            *program, MainWindowServices{modeProbe_, help, modal, *launcher, clipboard, editor, nullptr, {}});
        window->start(program->start("1"));
        finishDeferredStart();
    }
    void setLink(const char* operstate, const char* carrier) {
        ASSERT_TRUE(QDir(net_.path()).mkpath("ppp0"));
        for (const auto& [name, text] : {std::pair{"operstate", operstate}, std::pair{"carrier", carrier}}) {
            QFile file(net_.filePath(QStringLiteral("ppp0/") + name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        }
    }
    void removeLink() { ASSERT_TRUE(QDir(net_.filePath("ppp0")).removeRecursively()); }
    long toldMissing() const {
        return std::count_if(modal.failures.begin(), modal.failures.end(),
                             [](const QString& text) { return text.contains("ppp0 does not exist"); });
    }
    bool timing() const { return program->monitor().state().sessionActive; }

    // The order of these members matters: linkProbe_ takes the path of net_ while it is
    // constructed, and modeProbe_ takes linkProbe_.
    QTemporaryDir net_;
    LinkCarrierProbe linkProbe_{net_.path().toStdString()};
    CarrierModeProbe modeProbe_{probe, linkProbe_};
};

TEST_F(LinkCarrierNotice, AMissingInterfaceIsToldOnceEachTimeItGoes) {
    startOnPpp0();
    for (int i = 0; i < 4; ++i) tick();
    EXPECT_EQ(toldMissing(), 1) << "told once, not at every tick";
    EXPECT_FALSE(timing());
    EXPECT_EQ(probe.probes, 0) << "the serial probe is not asked in carrier mode 2";

    // An operstate of unknown does not stand in the way when the carrier file reads 1.
    setLink("unknown\n", "1\n");
    tick();
    EXPECT_TRUE(timing()) << "the interface came with its carrier";

    removeLink();
    tick();
    EXPECT_FALSE(timing()) << "the interface went with the connection";
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(toldMissing(), 2) << "gone again after working: told again, once";
    EXPECT_EQ(modal.failures.size(), 2U);
}

// The window tells where to name the interface: on the page that holds its field, not in the file.
TEST_F(LinkCarrierNotice, NoInterfaceNamedPointsToTheFieldThatNamesIt) {
    startOnPpp0("");
    tick();
    ASSERT_EQ(modal.failures.size(), 1U);
    EXPECT_EQ(modal.failures[0].toStdString(),
              "No network interface is named for the carrier. To read it, name the link's interface in "
              "\"Interface\" on the General page of Configure, or choose another \"Carrier Read From\" there.");
}

// A link that is down is the plain absence of a carrier, as a low carrier line is: nothing to tell.
TEST_F(LinkCarrierNotice, ALinkThatIsDownEndsTheSessionWithoutANotice) {
    // Written before the start, so the interface is there from the first tick and no notice about
    // a missing one can come up.
    setLink("up\n", "1\n");
    startOnPpp0();
    tick();
    EXPECT_TRUE(timing());
    // The directory stays and only its contents change, which separates a link that is down from
    // one that is gone.
    setLink("down\n", "0\n");
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_FALSE(timing());
    EXPECT_EQ(program->entries().entry().totalCalls, 1);
    EXPECT_TRUE(modal.failures.empty()) << modal.failures.front().toStdString();
}

}  // namespace
}  // namespace lm
