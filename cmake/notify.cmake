# The notices while the game is away. On the desktop they go to the desktop's notification
# service over D-Bus, through GDBus (GLib's gio, which GTK brings along anyway), in a module of our
# own that the game loads the first time a notice is due: no start loads GLib for them.
pkg_check_modules(GIO IMPORTED_TARGET gio-2.0)
if(GIO_FOUND)
  kp_desktop_module(kurupon_notices notices/dbus_notices.cpp PkgConfig::GIO KP_NOTICE_MODULE_FILE)
else()
  message(STATUS "gio-2.0 not found: the desktop shows no notices")
endif()

# The module against a real session bus, with a notification service of the test's own.
find_program(KP_DBUS_RUN_SESSION dbus-run-session)
if(TARGET kurupon_notices)
  add_executable(kurupon_dbus_tests ${CMAKE_SOURCE_DIR}/tests/dbus/dbus_notices_test.cpp)
  target_link_libraries(kurupon_dbus_tests PRIVATE kp_desktop PkgConfig::GIO GTest::gtest
    GTest::gtest_main)
  target_include_directories(kurupon_dbus_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests
    ${CMAKE_SOURCE_DIR}/src/platform/desktop/notices)
  target_compile_definitions(kurupon_dbus_tests PRIVATE
    KP_NOTICE_MODULE="$<TARGET_FILE:kurupon_notices>")
  add_dependencies(kurupon_dbus_tests kurupon_notices)
endif()
if(TARGET kurupon_dbus_tests AND KP_DBUS_RUN_SESSION AND NOT KP_TSAN)
  add_test(NAME notices_dbus COMMAND ${KP_DBUS_RUN_SESSION} -- $<TARGET_FILE:kurupon_dbus_tests>)
  set_tests_properties(notices_dbus PROPERTIES TIMEOUT 60)
elseif(KP_TSAN)
  # GLib's locks are its own futexes, which ThreadSanitizer cannot follow (as GTK's in the Xvfb tests).
  add_test(NAME notices_dbus COMMAND sh -c
    "echo 'skipped: GLib is not instrumented for TSan'; exit 77")
  set_tests_properties(notices_dbus PROPERTIES SKIP_RETURN_CODE 77)
else()
  add_test(NAME notices_dbus COMMAND sh -c
    "echo 'skipped: the D-Bus test needs gio-2.0 and dbus-run-session (package dbus)'; exit 77")
  set_tests_properties(notices_dbus PROPERTIES SKIP_RETURN_CODE 77)
endif()


# The page's notices in headless chromium, with the permission granted and denied. It builds the
# page in the same folder as the page's own test, so the two never build at once.
if(NOT KP_SANITIZE AND NOT KP_TSAN)
  add_test(NAME web_notices COMMAND ${CMAKE_SOURCE_DIR}/tests/web/notices.sh ${CMAKE_BINARY_DIR}
    $<TARGET_FILE:kurupon>)
  set_tests_properties(web_notices PROPERTIES TIMEOUT 1200 RESOURCE_LOCK web_page_build)
  set_tests_properties(web_page PROPERTIES RESOURCE_LOCK web_page_build)
endif()
