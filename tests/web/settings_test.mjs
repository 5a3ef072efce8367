// The settings page in the browser: turning notifications on is the one moment the page asks
// the browser's permission; the export is a download of the save file the driver exports; the
// import goes through the page's file picker, refuses a damaged file, and replaces the save with
// one the desktop exported.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

export async function settingsTests(t) {
  const { browser, base, outDir, check, timed, nativeBinary } = t;
  await timed('settings', async () => {
    // A save carried from the desktop: a played one, exported by the native program.
    const data = path.join(outDir, 'settings-native');
    fs.mkdirSync(data, { recursive: true });
    const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
    spawnSync(nativeBinary, ['--headless', '--data', data, '--script', '-'], { input: 'wait 500\nquit\n', env });
    const player = JSON.parse(fs.readFileSync(path.join(data, 'player'), 'utf8'));
    player.state = 3;
    player.money = 2468;
    fs.writeFileSync(path.join(data, 'player'), JSON.stringify(player));
    const carried = path.join(outDir, 'settings-carried.json');
    const made = spawnSync(nativeBinary, ['--data', data, '--export', carried], { env });
    check(made.status === 0, `the desktop exports a save (${made.stderr})`);
    const damaged = path.join(outDir, 'settings-damaged.json');
    fs.writeFileSync(damaged, fs.readFileSync(carried, 'utf8').replace('2468', '2469'));

    const context = await browser.newContext({ viewport: { width: 320, height: 480 }, serviceWorkers: 'block', acceptDownloads: true });
    const page = await context.newPage();
    await page.goto(`${base}?hook=1&seed=3&clock=1800000000&db=settings-test`);
    await page.waitForFunction(() => window.kurupon && window.kurupon.ready, null, { timeout: 60000 });
    const hook = (s) => page.evaluate((x) => window.kurupon.hook(x), s);
    const dump = () => page.evaluate(() => window.kurupon.dump());
    const asks = () => page.evaluate(() => window.kurupon.notifyAsks());
    const says = async (text) => (await dump()).texts.some((x) => x.text === text);

    check(await hook('wait 2500\npress bt_title_settings\nwait 600\n') === 0, 'the title leads to the settings page');
    check((await dump()).scene === 'mode_settings', 'the settings page shows');
    check(await asks() === 0, 'no permission is asked before notifications are turned on');
    await hook('press bt_set_notify\n');
    check(await asks() === 1, 'turning notifications on asks the permission once');
    // Not granted here: the browser refuses, and they stay off.
    await page.waitForTimeout(300);
    await hook('wait 300\npress bt_set_music_down\n');
    check(await asks() === 1, 'a volume asks nothing');
    const s = (await dump()).settings;
    check(s.music === 9 && s.notifications === false, `the page's settings change (${JSON.stringify(s)})`);

    // The export: a download, the same save file the driver's export writes.
    const [download] = await Promise.all([page.waitForEvent('download'), hook('press bt_set_export\nframes 2\n')]);
    const got = path.join(outDir, 'settings-download.json');
    await download.saveAs(got);
    check(download.suggestedFilename() === 'kurupon-save.json', `the download's name (${download.suggestedFilename()})`);
    await hook('export /tmp/reference.json\n');
    const reference = await page.evaluate(() => window.kurupon.readFile('/tmp/reference.json'));
    check(fs.readFileSync(got, 'utf8') === reference, 'the download is the save file, byte for byte');
    check(await says('セーブを かきだしました！\nだいじに とっておいてくださいね。'), 'deroze says it is kept');

    // The import: the page's file picker, the game hearing the chosen file at a frame.
    const pick = async (file) => {
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), hook('press bt_set_import\n')]);
      await chooser.setFiles(file);
      for (let i = 0; i < 100 && (await dump()).chooser; i++) await page.waitForTimeout(20);
      await hook('frames 2\n');
    };
    await pick(damaged);
    check(await says('セーブファイルが こわれています。 いまの データは そのままです。'), 'a damaged file is refused in the game');
    check(!(await page.evaluate(() => window.kurupon.docs())).includes('savedata.backup'), 'and nothing changed');
    await pick(carried);
    check(await says('いまの セーブと いれかえますか？\nいまの セーブは\nバックアップに のこします。'), 'deroze asks before replacing the save');
    await hook('press bt_set_yes\nwait 500\n');
    const after = await dump();
    check(after.import && after.import.done === true, `the desktop's save is in place (${JSON.stringify(after.import)})`);
    const money = JSON.parse(await page.evaluate(() => window.kurupon.readFile('/docs/player'))).money;
    check(money === 2468, `the game plays on the carried save (${money})`);
    await context.close();
  });
}
