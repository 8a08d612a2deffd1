#include "firstframeprobe.h"

#include "main/appentry.h"
#include "main/buildsettings.h"

// The program CorvantaAPI is, plus the probe that reports the sign-in page's first frame.
int main(int argc, char** argv) {
    installFirstFrameProbe(QStringLiteral("LoginScreen"));
    return runCorvantaApp(argc, argv, defaultSettings());
}
