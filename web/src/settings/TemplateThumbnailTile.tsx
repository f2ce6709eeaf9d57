// One tile of the template gallery: the template's picture in its colours (grey while it is drawn),
// its name and the radio that chooses it; a double tap opens its settings.
import { useRef } from 'react';
import { useTranslation } from 'react-i18next';
import './printTexts';
import { renderTemplateThumbnail, thumbnailHash, type ThumbColours, type ThumbTech } from '../templates/thumbnails';
import { useTemplateThumbnail } from '../templates/useTemplateThumbnail';

export interface TemplateThumbnailTileProps {
  id: string;
  name: string;
  group: string;
  colours: ThumbColours;
  tech: ThumbTech;
  active: boolean;
  disabled?: boolean;
  onSelect: () => void;
  onEdit: () => void;
  children?: React.ReactNode;
}

const DOUBLE_TAP_MS = 400;

export function TemplateThumbnailTile({ id, name, group, colours, tech, active, disabled, onSelect, onEdit, children }: TemplateThumbnailTileProps) {
  const { t } = useTranslation();
  const hash = thumbnailHash(id, colours, tech);
  const picture = useTemplateThumbnail(id, hash, () => renderTemplateThumbnail(id, colours, tech));
  // Phones send no dblclick for two taps, so two pointer releases close together count as one.
  const lastTap = useRef(0);
  const onTap = () => {
    const now = Date.now();
    if (now - lastTap.current < DOUBLE_TAP_MS) {
      lastTap.current = 0;
      if (!disabled) onEdit();
    } else lastTap.current = now;
  };
  return (
    <div data-testid={`template-tile-${id}`} className={`relative rounded-lg border p-1.5 text-xs ${active ? 'border-indigo-600 bg-indigo-50' : 'border-gray-200'} ${disabled ? 'opacity-50' : ''}`}
      onPointerUp={(e) => { if (e.isPrimary && !(e.target as HTMLElement).closest('input[type="checkbox"]')) onTap(); }}>
      {active && <span aria-hidden className="absolute inset-x-0 top-0 h-1 rounded-t-lg bg-blue-600" />}
      <div className="relative mx-auto h-[112px] w-[80px] overflow-hidden rounded border border-gray-200 bg-gray-200">
        {picture && <img src={picture} alt={name} width={80} height={112} className="h-full w-full" />}
        {active && <span title={t('printSettings.editTip')} className="absolute right-0.5 top-0.5 rounded-full bg-blue-600 px-1 text-[10px] text-white">✏️</span>}
      </div>
      <label className="mt-1 block cursor-pointer">
        <input type="radio" name={group} className="mr-1" checked={active} disabled={disabled} onChange={() => onSelect()} />
        <span className="font-semibold">{name}</span>
      </label>
      {children}
    </div>
  );
}
