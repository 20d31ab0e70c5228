#pragma once

#include <QDialog>

#include <functional>

// The settings profiles window (object name "TFPROFILE"): saves every settings file into one
// profile, loads one back or the shipped Default.zpr, and then restarts the program.
class ProfileDialog : public QDialog {
    Q_OBJECT
public:
    // restart ends this run and starts the program again.
    explicit ProfileDialog(std::function<void()> restart, QWidget *parent = nullptr);

    // Writes the profile of the program folder; false when it failed (the user has been told).
    bool saveProfile(const QString &path);
    // Loads a profile into the program folder and restarts; on any fault the user is told,
    // nothing of the profile is written and the program runs on.
    bool loadProfile(const QString &path);
    // "Сбросить настройки" after its question.
    bool resetToDefaults();

private:
    std::function<void()> m_restart;
};
