/* The demo installation's programs: Windows executables that only carry a version
   resource, so that the configuration can show the installed components' versions. */
int __stdcall demoEntry(void)
{
    return 0;
}
