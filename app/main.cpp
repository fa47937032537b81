// quendrel: the desktop translator.
#include "app/startup.h"

int main(int argc, char** argv) {
    return quendrel::app::runquendrel(argc, argv);
}
