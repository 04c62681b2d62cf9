#pragma once

#include "SoundPlayer.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <string>

class QSoundEffect;

namespace lm {

// Plays wave files through QSoundEffect without waiting for them. Each file keeps one effect,
// loaded once and replayed from memory; a file that is missing, unreadable, not a wave file,
// or a machine without an audio output plays nothing and leaves the console quiet.
class QtSoundPlayer : public QObject, public SoundPlayer {
public:
    explicit QtSoundPlayer(QObject* parent = nullptr);

    void play(const std::string& file) override;

    // The effects kept, one per file that was found playable.
    qsizetype loadedCount() const { return effects_.size(); }

private:
    QSoundEffect* effectFor(const QString& path);

    QHash<QString, QSoundEffect*> effects_;
};

}  // namespace lm
