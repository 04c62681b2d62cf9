#pragma once

#include "SoundPlayer.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QSoundEffect;

namespace lm {

// Plays wave files through QSoundEffect without waiting for them. Each file keeps one effect,
// loaded once and replayed from memory; a file that is missing, unreadable, not a wave file,
// or a machine without an audio output plays nothing and leaves the console quiet.
class QtSoundPlayer : public QObject, public SoundPlayer {
public:
    // Whether the machine has somewhere to play to; by default Qt's default audio output.
    using OutputCheck = std::function<bool()>;

    explicit QtSoundPlayer(QObject* parent = nullptr, OutputCheck hasAudioOutput = {});

    void play(const std::string& file) override;

    // The effects kept, one per file that was found playable.
    qsizetype loadedCount() const { return effects_.size(); }

private:
    QSoundEffect* effectFor(const QString& path);

    OutputCheck hasAudioOutput_;
    QHash<QString, QSoundEffect*> effects_;
};

}  // namespace lm
