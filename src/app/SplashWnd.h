#pragma once
// The splash window: a picture file shown centred on the screen for a given time, or until a key
// or a mouse button is pressed. Start-up only passes it the command line's splash flag; nothing
// asks it to show.

#include <QImage>
#include <QTimer>
#include <QWidget>

class CSplashWnd : public QWidget {
public:
    static constexpr int kTimerId = 1;

    static void EnableSplash(bool enable);
    static bool IsEnabled();
    // False (nothing created) when splashing is off, a splash is shown, milliseconds is 0, no
    // file is given or the file is no picture.
    static bool ShowSplash(int milliseconds, const QString& bitmapFile, QWidget* parent);
    // Loads another picture into the shown splash; false when none is shown or the file fails.
    static bool ChangeBitmap(const QString& bitmapFile);
    // While a splash is shown, a key press or a mouse-button press hides it and is handled.
    static bool PreTranslateAppMessage(const QEvent* message);
    static void HideSplash();
    // The splash shown, or nullptr.
    static CSplashWnd* Instance();

    const QImage& Bitmap() const { return m_Bitmap; }
    const QTimer& HideTimer() const { return m_Timer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSplashWnd(const QImage& bitmap, QWidget* owner);
    ~CSplashWnd() override;

    QImage m_Bitmap;
    QWidget* m_pOwner;
    QTimer m_Timer;
};
