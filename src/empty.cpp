// Placeholder for a library whose folder holds no sources yet.
namespace tl { [[maybe_unused]] static int emptyLibraryAnchor = 0; }
