// Video addresses: the YouTube id of its many address forms, the still shown for a video, and how
// the player shows it.
export function youTubeId(url: string): string | null {
  let u: URL;
  try {
    u = new URL(url);
  } catch {
    return null;
  }
  const host = u.hostname.replace(/^(www\.|m\.|music\.)/, '');
  const ok = (id: string | null | undefined) => (id && /^[A-Za-z0-9_-]{11}$/.test(id) ? id : null);
  if (host === 'youtu.be') return ok(u.pathname.slice(1).split('/')[0]);
  if (host !== 'youtube.com' && host !== 'youtube-nocookie.com') return null;
  if (u.pathname === '/watch') return ok(u.searchParams.get('v'));
  const m = /^\/(?:embed|v|shorts|live)\/([^/?#]+)/.exec(u.pathname);
  return ok(m?.[1]);
}

export function videoThumbnail(url: string): string {
  const yt = youTubeId(url);
  if (yt) return `https://i.ytimg.com/vi/${yt}/mqdefault.jpg`;
  const drive = driveFileId(url);
  if (drive) return `https://drive.google.com/thumbnail?id=${drive}&sz=w320`;
  const daily = /(?:dailymotion\.com\/video\/|dai\.ly\/)([a-zA-Z0-9]+)/.exec(url);
  if (daily) return `https://www.dailymotion.com/thumbnail/video/${daily[1]}`;
  return '';
}

/** How a tutorial plays: another site's player in a frame, a file in a video element, or outside. */
export type VideoSource =
  | { kind: 'embed'; src: string; open: string }
  | { kind: 'instagram'; src: string; open: string }
  | { kind: 'file'; src: string; open: string }
  | { kind: 'external'; open: string };

const FILE_END = /\.(mp4|webm|ogg|m4v|mov|avi|mkv|3gp)(\?.*)?$/i;

export function driveFileId(url: string): string | null {
  const m = /drive\.google\.com\/(?:file\/d\/([\w-]+)|open\?id=([\w-]+))|docs\.google\.com\/(?:presentation|document)\/d\/([\w-]+)/.exec(url);
  return m ? (m[1] ?? m[2] ?? m[3]) : null;
}

export function videoSource(url: string, { origin, mobile }: { origin: string; mobile: boolean }): VideoSource {
  const address = String(url ?? '').trim();
  let u: URL | null;
  try {
    u = new URL(address);
  } catch {
    u = null;
  }
  if (!u || (u.protocol !== 'https:' && u.protocol !== 'http:')) return { kind: 'external', open: address };
  const host = u.hostname.replace(/^www\./, '');
  const yt = youTubeId(address);
  if (yt) {
    const q = new URLSearchParams({ autoplay: mobile ? '0' : '1', rel: '0', playsinline: '1', origin });
    return { kind: 'embed', src: `https://www.youtube-nocookie.com/embed/${yt}?${q}`, open: `https://www.youtube.com/watch?v=${yt}` };
  }
  const vimeo = /^(?:player\.)?vimeo\.com$/.test(host) ? /\/(?:video\/)?(\d+)(?:[/?#]|$)/.exec(u.pathname) : null;
  if (vimeo) return { kind: 'embed', src: `https://player.vimeo.com/video/${vimeo[1]}?autoplay=1&byline=0&portrait=0`, open: address };
  const drive = driveFileId(address);
  if (drive) return { kind: 'embed', src: `https://drive.google.com/file/d/${drive}/preview`, open: address };
  const daily = host === 'dailymotion.com' ? /^\/video\/([a-zA-Z0-9]+)/.exec(u.pathname) : host === 'dai.ly' ? /^\/([a-zA-Z0-9]+)/.exec(u.pathname) : null;
  if (daily) return { kind: 'embed', src: `https://www.dailymotion.com/embed/video/${daily[1]}?autoplay=1`, open: address };
  const insta = host === 'instagram.com' ? /^\/(p|reel|reels|tv)\/([\w-]+)/.exec(u.pathname) : null;
  if (insta) return { kind: 'instagram', src: `https://www.instagram.com/${insta[1] === 'reels' ? 'reel' : insta[1]}/${insta[2]}/embed`, open: address };
  if (/(^|\.)facebook\.com$|^fb\.watch$/.test(host)) return { kind: 'external', open: address };
  if (FILE_END.test(u.pathname + u.search)) return { kind: 'file', src: address, open: address };
  return { kind: 'external', open: address };
}
