# What the game says about itself, kept in one place: the Debian package and the desktop's
# metadata on Linux, the version resource and the manifest of gallery.exe on Windows.
set(GALLERY_PRODUCT_NAME "Shooting Gallery")
set(GALLERY_VERSION 1.0.0)
set(GALLERY_VENDOR "Wrenkalt Games")
set(GALLERY_COPYRIGHT "Copyright 2026 Wrenkalt Games")
