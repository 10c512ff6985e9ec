/*
 * Builds the context menu of the main window and keeps its entries, the form's settings and the
 * stored settings in step. Options react to toggled, so restoring a stored value runs the same
 * handler as a click; sources and languages react to triggered, so marking the current one in the
 * menu does not choose it again. A chosen source goes through chooseSource, which stores it, marks
 * it and hands its opener to the form. The constructor builds all entries first, then gives them
 * their texts, then restores the stored choices.
 */
#include "app/window/form_main_menu.h"

#include "app/language.h"
#include "app/window/video_hud.h"
#include "platform/controls/standard_controls.h"
#include "platform/forms/form_reader.h"
#include "sources/open_frame_source.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace camar {
namespace {

// These names are what earlier runs stored their choices under; a changed key leaves the stored
// value unread.
const QString kSourceKey = QStringLiteral("source");
const QString kSteadyKey = QStringLiteral("tracking/steady");
const QString kAllMarksKey = QStringLiteral("tracking/allMarks");
// Followed by the check box's name, as in "stages/CBNoise".
const QString kStagesGroup = QStringLiteral("stages/");
const QString kShowTimingKey = QStringLiteral("view/showTiming");
const QString kFollowSourceKey = QStringLiteral("view/followSource");
const QString kLanguageKey = QStringLiteral("language");

// The stage check boxes of the hidden panel and their entries.
struct StageSwitch {
    // Serves as the name of the form's check box, the object name of the menu entry and the end of
    // the settings key, so the three must stay equal.
    const char* box;
    // The untranslated text; retranslate() passes it through tr().
    const char* text;
};
// The order here is the order in the menu. The context given to QT_TRANSLATE_NOOP has to be the
// class's own, because tr() looks the texts up there.
const std::array<StageSwitch, 7> kStages{{
    {"CBBinary", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Binarise")},
    {"CBVFlip", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Flip vertically")},
    {"CBLabeling", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Labeling")},
    {"CBNoise", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Noise filter")},
    {"CBFindMark", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Find mark")},
    {"CBMarkTracking", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Track mark")},
    {"CBMV", QT_TRANSLATE_NOOP("camar::FormMainMenu", "Warp overlay")},
}};

bool isDemo(const std::string& source) { return sourceNameKind(source) == SourceNameKind::Demo; }

}  // namespace

FormMainMenu::FormMainMenu(TFormMain& form, TM& display, SourceOpener openSource, QSettings& settings,
                           const std::string& startSource, bool startSourceGiven)
    : picturesFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)),
      videosFolder(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)),
      mainForm(form),
      displayObject(display),
      sourceOpener(std::move(openSource)),
      storedSettings(settings),
      videoArea(formChild<TImage>(&form, QStringLiteral("Image1"))),
      chosenSource(startSource),
      sourceAtStart(startSource),
      storedPicture(display.picture) {
    askFileName = [this](const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(&mainForm, title, QString(), filter);
    };
    findDevices = [] { return listVideoCaptureDevices(); };
    // Created before the menus and before restore(), whose handlers and messages use it.
    hudLayer = new VideoHud(videoArea);
    buildSourceMenu();
    buildOverlayMenu();
    buildTrackingMenu();
    buildViewMenu();
    contextMenu.addSeparator();
    QAction* snapshot = addEntry(&contextMenu, "saveSnapshot", QT_TR_NOOP("Save snapshot"));
    snapshot->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(snapshot, &QAction::triggered, this, &FormMainMenu::saveSnapshot);
    QAction* record = addEntry(&contextMenu, "record", QT_TR_NOOP("Record"), true);
    record->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(record, &QAction::toggled, this, &FormMainMenu::setRecording);
    contextMenu.addSeparator();
    buildMarkEntries();
    contextMenu.addSeparator();
    buildLanguageMenu();

    QAction* keyboardMenu = new QAction(this);
    keyboardMenu->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    connect(keyboardMenu, &QAction::triggered, this,
            [this] { popUp(videoArea->mapToGlobal(videoArea->rect().center())); });
    mainForm.addAction(keyboardMenu);
    // Shortcuts work while the menu is closed only if their actions belong to the window as well.
    // The loop has to come after all entries are built; the keyboard entry has been added already.
    for (QAction* entry : findChildren<QAction*>()) {
        if (!entry->shortcut().isEmpty() && entry != keyboardMenu) mainForm.addAction(entry);
    }
    mainForm.installEventFilter(this);
    // Both run each time just before the menu appears, so it shows the check boxes and devices as
    // they are at that moment.
    connect(&contextMenu, &QMenu::aboutToShow, this, &FormMainMenu::showBoxesInMenu);
    connect(&contextMenu, &QMenu::aboutToShow, this, &FormMainMenu::listDevices);
    connect(&mainForm, &TFormMain::frameShown, this, &FormMainMenu::frameShown);
    connect(&mainForm, &TForm::OnClose, this, [this] {
        // Unchecking the entry emits toggled, which calls setRecording(false); if nothing is being
        // recorded, no signal is sent.
        entry(QStringLiteral("record"))->setChecked(false);
        setFullScreen(false);
    });
    // Entries and submenus have no text until this call. restore() comes last because it fires the
    // entries' handlers.
    retranslate();
    restore(startSource, startSourceGiven);
}

FormMainMenu::~FormMainMenu() {
    setRecording(false);
    delete fullScreenView;
}

// Finds an entry by its object name, null when there is none. The callers here use the result
// unchecked, so renaming an entry means changing its lookups too.
QAction* FormMainMenu::entry(const QString& name) const { return findChild<QAction*>(name); }

// The entry's parent is this object and not the menu, which is what lets entry() and
// findChildren() reach it. A null `text` leaves the entry out of entryTexts; its text is then set
// elsewhere.
QAction* FormMainMenu::addEntry(QMenu* menu, const char* name, const char* text, bool checkable) {
    auto* entry = new QAction(this);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setCheckable(checkable);
    menu->addAction(entry);
    if (text != nullptr) entryTexts.emplace_back(entry, text);
    return entry;
}

QMenu* FormMainMenu::addSubmenu(const char* title) {
    QMenu* menu = contextMenu.addMenu(QString());
    // A submenu's title is the text of its menu action, so it can be translated in the same list
    // as the entries.
    entryTexts.emplace_back(menu->menuAction(), title);
    return menu;
}

// Runs once from the constructor and again on each language change. The two source entries are
// labelled apart because their texts depend on a source name; device and language entries keep the
// text they were made with.
void FormMainMenu::retranslate() {
    for (const auto& [entry, text] : entryTexts) entry->setText(tr(text));
    startSourceEntry->setText(sourceLabel(sourceAtStart));
    otherSourceEntry->setText(sourceLabel(otherSourceEntry->data().toString().toStdString()));
}

// A camera named 2 becomes "Camera 2" in the language in use, a path is cut to its file name, and
// other names are shown as they are.
QString FormMainMenu::sourceLabel(const std::string& source) const {
    const QString name = QString::fromStdString(source);
    const SourceNameKind kind = sourceNameKind(source);
    if (kind == SourceNameKind::Camera) return tr("Camera %1").arg(name);
    return kind == SourceNameKind::Path ? QFileInfo(name).fileName() : name;
}

void FormMainMenu::buildSourceMenu() {
    QMenu* menu = addSubmenu(QT_TR_NOOP("Source"));
    sourceMenu = menu;
    // An action group is exclusive by default: checking one source unchecks the one before.
    sourceGroup = new QActionGroup(this);
    startSourceEntry = addEntry(menu, "startSource", nullptr, true);
    demoEntry = addEntry(menu, "demoCamera", QT_TR_NOOP("Demo camera"), true);
    otherSourceEntry = addEntry(menu, "otherSource", nullptr, true);
    for (QAction* entry : {startSourceEntry, demoEntry, otherSourceEntry}) sourceGroup->addAction(entry);
    connect(startSourceEntry, &QAction::triggered, this, [this] { chooseSource(sourceAtStart); });
    connect(demoEntry, &QAction::triggered, this,
            [this] { chooseSource(isDemo(sourceAtStart) ? sourceAtStart : std::string("demo")); });
    connect(otherSourceEntry, &QAction::triggered, this,
            [this] { chooseSource(otherSourceEntry->data().toString().toStdString()); });
    menu->addSeparator();
    connect(addEntry(menu, "openSourceFile", QT_TR_NOOP("Open video or picture file...")), &QAction::triggered, this,
            &FormMainMenu::openSourceFile);
}

void FormMainMenu::buildTrackingMenu() {
    QMenu* menu = addSubmenu(QT_TR_NOOP("Tracking"));
    QAction* steady = addEntry(menu, "steadyTracking", QT_TR_NOOP("Steady tracking"), true);
    // Connected to toggled, which setChecked() emits as well, so restore() brings the form into
    // the stored state through this handler.
    connect(steady, &QAction::toggled, this, [this](bool on) {
        mainForm.setSteadyTracking(on);
        storedSettings.setValue(kSteadyKey, on);
    });
    QAction* allMarks = addEntry(menu, "allMarks", QT_TR_NOOP("All marks"), true);
    connect(allMarks, &QAction::toggled, this, [this](bool on) {
        mainForm.setAllMarks(on);
        storedSettings.setValue(kAllMarksKey, on);
    });
    menu->addSeparator();
    for (const StageSwitch& stage : kStages) {
        auto* box = formChild<TCheckBox>(&mainForm, QString::fromLatin1(stage.box));
        QAction* entry = addEntry(menu, stage.box, stage.text, true);
        // Set before the connection is made, so taking over the form's initial state writes
        // nothing to the settings. A stage is stored only once it changes.
        entry->setChecked(box->GetChecked());
        connect(entry, &QAction::toggled, this, [this, box, name = QString::fromLatin1(stage.box)](bool on) {
            box->SetChecked(on);
            storedSettings.setValue(kStagesGroup + name, on);
        });
    }
}

void FormMainMenu::buildViewMenu() {
    QMenu* menu = addSubmenu(QT_TR_NOOP("View"));
    connect(addEntry(menu, "showTiming", QT_TR_NOOP("Show timing"), true), &QAction::toggled, this, [this](bool on) {
        hudLayer->setShowTiming(on);
        storedSettings.setValue(kShowTimingKey, on);
    });
    connect(addEntry(menu, "followSource", QT_TR_NOOP("Follow the source's frame rate"), true), &QAction::toggled, this,
            [this](bool on) {
                mainForm.setFollowSource(on);
                storedSettings.setValue(kFollowSourceKey, on);
            });
    QAction* fullScreen = addEntry(menu, "fullScreen", QT_TR_NOOP("Full screen"), true);
    fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    // Unlike the two entries above, full screen is not stored, so the window does not start with
    // it.
    connect(fullScreen, &QAction::toggled, this, &FormMainMenu::setFullScreen);
}

void FormMainMenu::buildLanguageMenu() {
    QMenu* menu = addSubmenu(QT_TR_NOOP("Language"));
    auto* group = new QActionGroup(this);
    // Each language by its own name, in any language.
    const std::pair<QString, QString> languages[] = {{kKorean, QStringLiteral("한국어")},
                                                     {kEnglish, QStringLiteral("English")}};
    for (const auto& [code, name] : languages) {
        QAction* entry = addEntry(menu, code == kKorean ? "korean" : "english", nullptr, true);
        entry->setText(name);
        group->addAction(entry);
        // The lambda needs a copy of the code, since the array ends with this method.
        connect(entry, &QAction::triggered, this, [this, code = code] { chooseLanguage(code); });
    }
    // Only marks the entry: chooseLanguage listens to triggered, which setChecked() does not emit.
    entry(QStringLiteral("korean"))->setChecked(true);
}

void FormMainMenu::chooseLanguage(const QString& language) {
    // The language that useLanguage reports is the one checked and stored, even if another was
    // asked for.
    const QString used = useLanguage(language);
    entry(used == kEnglish ? QStringLiteral("english") : QStringLiteral("korean"))->setChecked(true);
    storedSettings.setValue(kLanguageKey, used);
}

void FormMainMenu::restore(const std::string& startSource, bool startSourceGiven) {
    // The language itself is put in use before the window is built (see runMainWindow).
    if (storedSettings.value(kLanguageKey).toString() == kEnglish) entry(QStringLiteral("english"))->setChecked(true);
    // A missing key leaves the entry at its default. setChecked() emits toggled only on a change,
    // so a stored false on an unchecked entry runs no handler.
    for (const auto& [key, name] :
         {std::pair{kSteadyKey, "steadyTracking"}, std::pair{kAllMarksKey, "allMarks"},
          std::pair{kShowTimingKey, "showTiming"}, std::pair{kFollowSourceKey, "followSource"}}) {
        if (storedSettings.contains(key))
            entry(QString::fromLatin1(name))->setChecked(storedSettings.value(key).toBool());
    }
    for (const StageSwitch& stage : kStages) {
        const QString key = kStagesGroup + QString::fromLatin1(stage.box);
        if (storedSettings.contains(key))
            entry(QString::fromLatin1(stage.box))->setChecked(storedSettings.value(key).toBool());
    }

    restoreOverlay();

    std::string source = startSource;
    // A source given for this start goes before the remembered one, which in turn goes before the
    // default.
    if (!startSourceGiven && storedSettings.contains(kSourceKey)) {
        const std::string remembered = storedSettings.value(kSourceKey).toString().toStdString();
        // Only a path can be looked for on disk; other kinds are taken as remembered, even if they
        // no longer open.
        if (sourceNameKind(remembered) == SourceNameKind::Path &&
            !QFileInfo::exists(QString::fromStdString(remembered))) {
            // Forgotten, so the message does not come back on the next start.
            storedSettings.remove(kSourceKey);
            hudLayer->showMessage(tr("The source %1 has gone; using %2")
                                      .arg(QString::fromStdString(remembered), QString::fromStdString(startSource)));
        } else {
            source = remembered;
        }
    }
    // With the default source unchanged, only the menu is marked: nothing is stored and the form
    // keeps the opener it was built with.
    if (source != startSource || startSourceGiven) {
        chooseSource(source);
    } else {
        showSourceChoice();
    }
}

void FormMainMenu::chooseSource(const std::string& name) {
    chosenSource = name;
    // Stored before it is known whether the source opens, so one that fails is still the
    // remembered one.
    storedSettings.setValue(kSourceKey, QString::fromStdString(name));
    showSourceChoice();
    // With the camera in use the form switches to the new source at once; when stopped, it opens
    // at the next On.
    mainForm.chooseCamera(sourceOpener(name));
}

void FormMainMenu::listDevices() {
    // Deleting an action also takes it out of its menu and group, so the list can be rebuilt from
    // nothing.
    for (QAction* entry : deviceEntries) delete entry;
    deviceEntries.clear();
    for (const VideoDevice& device : findDevices()) {
        auto* entry = new QAction(this);
        entry->setObjectName(QStringLiteral("videoDevice"));
        entry->setCheckable(true);
        entry->setText(
            QStringLiteral("%1 (%2)").arg(QString::fromStdString(device.name), QString::fromStdString(device.path)));
        // A device opens by its camera index, as --source names a camera.
        entry->setData(QString::number(device.index));
        // Inserted before the demo entry, so devices stand between the start source and the demo,
        // in the order found.
        sourceMenu->insertAction(demoEntry, entry);
        sourceGroup->addAction(entry);
        connect(entry, &QAction::triggered, this,
                [this, entry] { chooseSource(entry->data().toString().toStdString()); });
        deviceEntries.push_back(entry);
    }
    // The checked entry may have been among those deleted, so the choice has to be marked again.
    showSourceChoice();
}

// Compares texts: the source "0" matches the device with index 0, while a source given as a device
// path matches none.
QAction* FormMainMenu::deviceEntry(const std::string& source) const {
    const QString name = QString::fromStdString(source);
    for (QAction* entry : deviceEntries) {
        if (entry->data().toString() == name) return entry;
    }
    return nullptr;
}

// Marks the entry that stands for chosenSource, trying a device first, then the demo, then the
// start source, and last the entry for other sources. It changes only the menu; the camera is left
// alone.
void FormMainMenu::showSourceChoice() {
    QAction* chosen = deviceEntry(chosenSource);
    if (chosen == nullptr && isDemo(chosenSource)) chosen = demoEntry;
    if (chosen == nullptr && chosenSource == sourceAtStart) chosen = startSourceEntry;
    if (chosen == nullptr) {
        // A file, a stream, or a camera that no device entry stands for (any more).
        otherSourceEntry->setData(QString::fromStdString(chosenSource));
        otherSourceEntry->setText(sourceLabel(chosenSource));
        chosen = otherSourceEntry;
    }
    // Read after the block above, which may just have given the entry a new source.
    const std::string other = otherSourceEntry->data().toString().toStdString();
    // Hidden where another entry stands for the same source: with start source "0" and device 0
    // present, only the device is listed.
    startSourceEntry->setVisible(!isDemo(sourceAtStart) && deviceEntry(sourceAtStart) == nullptr);
    // Stays listed after a different source is chosen, so a file opened before can be picked
    // again.
    otherSourceEntry->setVisible(!other.empty() && deviceEntry(other) == nullptr);
    chosen->setChecked(true);
}

void FormMainMenu::openSourceFile() {
    const QString path = askFileName(tr("Open video or picture file"),
                                     tr("Videos and pictures (*.mp4 *.avi *.mkv *.mov *.webm *.mjpeg *.mjpg *.jpg "
                                        "*.jpeg *.png *.bmp *.tif *.tiff *.webp);;All files (*)"));
    // An empty path means the dialog was cancelled. The path is stored as absolute, so it still
    // holds when the program starts in another folder.
    if (!path.isEmpty()) chooseSource(QFileInfo(path).absoluteFilePath().toStdString());
}

// The form's check box decides, as it can change without the menu. Correcting the entry emits
// toggled, which also stores the box's state.
void FormMainMenu::showBoxesInMenu() {
    for (const StageSwitch& stage : kStages) {
        const bool checked = formChild<TCheckBox>(&mainForm, QString::fromLatin1(stage.box))->GetChecked();
        QAction* stageEntry = entry(QString::fromLatin1(stage.box));
        if (stageEntry->isChecked() != checked) stageEntry->setChecked(checked);
    }
}

bool FormMainMenu::eventFilter(QObject* watched, QEvent* event) {
    // Not consumed here: the event goes on to the form after the menu's texts are renewed.
    if (watched == &mainForm && event->type() == QEvent::LanguageChange) retranslate();
    if (watched == &mainForm && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        // A request not made by the mouse, such as the menu key, has no useful position, so the
        // menu opens at the centre of the video.
        if (request->reason() != QContextMenuEvent::Mouse) {
            popUp(videoArea->mapToGlobal(videoArea->rect().center()));
            return true;
        }
        // The form receives the event, so its global position is mapped into the video area. A
        // click outside that area falls through to the normal handling.
        const QPoint inVideo = videoArea->mapFromGlobal(request->globalPos());
        if (videoArea->rect().contains(inVideo)) {
            popUp(request->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// popup() returns at once, unlike exec(), so the calling event handler ends while the menu stays
// open.
void FormMainMenu::popUp(const QPoint& globalPosition) { contextMenu.popup(globalPosition); }

}  // namespace camar
