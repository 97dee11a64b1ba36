#pragma once

#include "workspace/IUserInterface.h"
#include "workspace/TScopedUserInterface.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <vector>

struct TShownMessage
{
    QString Text;
    TMessageIcon Icon;
    TMessageButtons Buttons;
    QString Caption;
    std::optional<TMessageResult> DefaultButton;
};

// Records what the core asks of the user instead of showing or opening it, and answers every
// message with a fixed button.
class TRecordingUserInterface final : public IUserInterface
{
public:
    TMessageResult ShowMessage(const QString &text, TMessageBoxFlags flags, const QString &caption) override
    {
        Messages.push_back({ text, flags.Icon, flags.Buttons, caption, flags.DefaultButton });
        return Answer;
    }
    bool OpenExternally(const QUrl &target) override
    {
        Opened << target;
        return OpenAnswer;
    }

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const TShownMessage &message : Messages)
            texts << message.Text;
        return texts;
    }

    TMessageResult Answer = TMessageResult::Ok;
    // Whether the desktop takes what is handed to it.
    bool OpenAnswer = true;
    std::vector<TShownMessage> Messages;
    QList<QUrl> Opened;
};

// Installs a recording user interface for its lifetime and puts the previous one back.
class TScopedRecordingUserInterface
{
public:
    TScopedRecordingUserInterface()
        : FRecorder(new TRecordingUserInterface)
        , FInstalled(std::unique_ptr<IUserInterface>(FRecorder))
    {
    }

    TRecordingUserInterface &Recorded() const { return *FRecorder; }

private:
    TRecordingUserInterface *FRecorder; // owned by FInstalled
    TScopedUserInterface FInstalled;
};
