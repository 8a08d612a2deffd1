#include "main/appentry.h"

// The program only starts the module; the build's settings are handed over here.
int main(int argc, char** argv) {
    const Settings settings = Settings::make(QStringLiteral(CORVANTA_BACKEND_URL), QStringLiteral(CORVANTA_ANON_KEY),
                                             QStringLiteral(CORVANTA_WEBSITE));
    return runCorvantaApp(argc, argv, settings);
}
