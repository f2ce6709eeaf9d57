// Video addresses: the YouTube id of its many address forms, and the still shown for a video.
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
  const drive = /drive\.google\.com\/(?:file\/d\/([\w-]+)|open\?id=([\w-]+))/.exec(url);
  if (drive) return `https://drive.google.com/thumbnail?id=${drive[1] ?? drive[2]}&sz=w320`;
  return '';
}
