// Linked into the suites that open web views, in the sanitizer build only. The web engine
// library deletes some of its own objects with a size other than the one they were made
// with (inside the library, when a page is destroyed); the runtime's size check is off
// for these programs, its other checks stay on.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
