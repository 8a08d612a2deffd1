#include "main/appentry.h"
#include "main/buildsettings.h"

// The program only starts the module, handing it the settings this build was configured with.
int main(int argc, char** argv) {
    return runCorvantaApp(argc, argv, defaultSettings());
}
