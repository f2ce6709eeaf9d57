// A button that exists only for people allowed to use it.
import type { ButtonHTMLAttributes, ReactNode } from 'react';
import { checkUserPermission, type PermissionSubject } from './permissions';

export interface PermissionButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  user: PermissionSubject | null | undefined;
  permission: string | readonly string[];
  children?: ReactNode;
}

export function PermissionButton({ user, permission, children, type = 'button', ...rest }: PermissionButtonProps) {
  const keys = typeof permission === 'string' ? [permission] : permission;
  if (!keys.some((k) => checkUserPermission(user, k))) return null;
  return (
    <button type={type} {...rest}>
      {children}
    </button>
  );
}
