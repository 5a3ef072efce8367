// Our studio's other apps, drawn as cards into #apps. Each icon is a 60 x 60 picture in the
// game's palette: a rounded tile with the app's own motif.
const OUTLINE = '#4a2e1f';
const tile = (bg, motif) =>
  `<svg viewBox="0 0 60 60" role="img"><rect x="2" y="2" width="56" height="56" rx="14" ` +
  `fill="${bg}" stroke="${OUTLINE}" stroke-width="3"/>${motif}</svg>`;
const face = (x, y) =>
  `<circle cx="${x - 6}" cy="${y}" r="2" fill="${OUTLINE}"/>` +
  `<circle cx="${x + 6}" cy="${y}" r="2" fill="${OUTLINE}"/>` +
  `<circle cx="${x - 10}" cy="${y + 5}" r="2.5" fill="#f6a9c0"/>` +
  `<circle cx="${x + 10}" cy="${y + 5}" r="2.5" fill="#f6a9c0"/>`;

const APPS = [
  {
    name: 'おでん屋台ぽかぽか',
    line: '寒い夜のお客さんをおでんで温めよう',
    icon: tile('#2e3a6b',
      `<ellipse cx="30" cy="40" rx="20" ry="9" fill="#8b5a2b" stroke="${OUTLINE}" stroke-width="2.5"/>` +
      `<rect x="17" y="18" width="10" height="16" rx="4" fill="#e8c872" stroke="${OUTLINE}" stroke-width="2"/>` +
      `<circle cx="36" cy="27" r="7" fill="#fff8ec" stroke="${OUTLINE}" stroke-width="2"/>` +
      `<path d="M22 12 q3 -4 0 -8 M34 12 q3 -4 0 -8" stroke="#fff8ec" stroke-width="2" fill="none"/>`),
  },
  {
    name: 'たいやき堂',
    line: '焼きたてのたいやきを町じゅうへ',
    icon: tile('#ff7a3d',
      `<path d="M12 32 q8 -14 26 -10 l10 -6 v20 l-10 -6 q-18 6 -26 2 z" fill="#e8c872" ` +
      `stroke="${OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>` +
      `<circle cx="19" cy="29" r="2" fill="${OUTLINE}"/>`),
  },
  {
    name: 'だんご坂',
    line: 'だんごを積んで坂の上の茶屋へ',
    icon: tile('#8dba5a',
      `<line x1="30" y1="8" x2="30" y2="54" stroke="#8b5a2b" stroke-width="3"/>` +
      `<circle cx="30" cy="17" r="8" fill="#f6a9c0" stroke="${OUTLINE}" stroke-width="2.5"/>` +
      `<circle cx="30" cy="31" r="8" fill="#fff8ec" stroke="${OUTLINE}" stroke-width="2.5"/>` +
      `<circle cx="30" cy="45" r="8" fill="#8dba5a" stroke="${OUTLINE}" stroke-width="2.5"/>`),
  },
  {
    name: 'わたあめ雲',
    line: 'ふわふわの雲を空いっぱいに育てよう',
    icon: tile('#f6a9c0',
      `<path d="M14 36 a9 9 0 0 1 6 -15 a11 11 0 0 1 20 -2 a9 9 0 0 1 6 17 z" fill="#fff8ec" ` +
      `stroke="${OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>` + face(30, 29)),
  },
  {
    name: '金魚すくい日和',
    line: '夏祭りの金魚をすくって図鑑を埋めよう',
    icon: tile('#2e3a6b',
      `<circle cx="30" cy="32" r="19" fill="#8db8d8" stroke="${OUTLINE}" stroke-width="2.5"/>` +
      `<path d="M20 32 q8 -9 16 0 q-8 9 -16 0 z M36 32 l8 -6 v12 z" fill="#d9453b" ` +
      `stroke="${OUTLINE}" stroke-width="2" stroke-linejoin="round"/>`),
  },
];

// The agent is the folder the page was asked for under: /main/recapp/AGENT/10/.
const agent = location.pathname.split("/").slice(-3)[0];
document.documentElement.dataset.agent = agent;

document.getElementById('apps').innerHTML = APPS.map((a) =>
  `<section class="card">${a.icon}<div><h2>${a.name}</h2><p>${a.line}</p></div></section>`)
  .join('');
